<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>DiagnosticDialog</name>
    <message>
        <source>MIDI diagnostic</source>
        <translation>Диагностика MIDI</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>Stops adding messages to the list (the keyboard keeps working).</source>
        <translation>Перестаёт добавлять сообщения в список (клавиатура продолжает работать).</translation>
    </message>
    <message>
        <source>Ask the keyboard who it is</source>
        <translation>Спросить клавиатуру, кто она</translation>
    </message>
    <message>
        <source>Sends the MIDI identity request: the answer shows the model and the firmware version.</source>
        <translation>Отправляет MIDI-запрос идентификации: в ответе видны модель и версия прошивки.</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Copy all</source>
        <translation>Копировать всё</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Сохранить...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Save the MIDI diagnostic</source>
        <translation>Сохранить диагностику MIDI</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Текстовые файлы (*.txt)</translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <translation>Сохранено в %1</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>Не удалось записать %1: %2</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Play</source>
        <translation>Воспроизведение</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Запись</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Цикл</translation>
    </message>
    <message>
        <source>Tap tempo</source>
        <translation>Тап-темп</translation>
    </message>
    <message>
        <source>Ready to play</source>
        <translation>Можно играть</translation>
    </message>
    <message>
        <source>No sound output</source>
        <translation>Нет вывода звука</translation>
    </message>
    <message>
        <source>Pads</source>
        <translation>Пэды</translation>
    </message>
    <message>
        <source>No sounds</source>
        <translation>Нет звуков</translation>
    </message>
    <message>
        <source>Fader %1</source>
        <translation>Фейдер %1</translation>
    </message>
    <message>
        <source>Knob %1</source>
        <translation>Ручка %1</translation>
    </message>
    <message>
        <source>Reconnect</source>
        <translation>Переподключить</translation>
    </message>
    <message>
        <source>Closes the connection to the keyboard and searches for it again.</source>
        <translation>Закрывает соединение с клавиатурой и ищет её заново.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Выход</translation>
    </message>
    <message>
        <source>&amp;Keyboard</source>
        <translation>&amp;Клавиатура</translation>
    </message>
    <message>
        <source>&amp;Reconnect</source>
        <translation>&amp;Переподключить</translation>
    </message>
    <message>
        <source>MIDI &amp;diagnostic...</source>
        <translation>&amp;Диагностика MIDI...</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Язык</translation>
    </message>
    <message>
        <source>Automatic (language of the system)</source>
        <translation>Автоматически (язык системы)</translation>
    </message>
    <message>
        <source>Help translate Kalimbrosia...</source>
        <translation>Помочь с переводом Kalimbrosia...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>Check for &amp;updates...</source>
        <translation>Проверить о&amp;бновления...</translation>
    </message>
    <message>
        <source>Check for updates at start-up</source>
        <translation>Проверять обновления при запуске</translation>
    </message>
    <message>
        <source>&amp;Report a problem...</source>
        <translation>Сообщить о &amp;проблеме...</translation>
    </message>
    <message>
        <source>&amp;About Kalimbrosia</source>
        <translation>&amp;О программе Kalimbrosia</translation>
    </message>
    <message>
        <source>none found</source>
        <translation>не найден</translation>
    </message>
    <message>
        <source>About Kalimbrosia</source>
        <translation>О программе Kalimbrosia</translation>
    </message>
    <message>
        <source>Turns an Arturia MiniLab 3 into an instrument of its own: play General MIDI sounds and drums, without a DAW.</source>
        <translation>Превращает Arturia MiniLab 3 в самостоятельный инструмент: играйте звуками и ударными General MIDI без DAW.</translation>
    </message>
    <message>
        <source>Made with Qt (The Qt Company and contributors), FluidSynth (Peter Hanappe, Josh Green, Tom Moebert and contributors), RtMidi and RtAudio (Gary P. Scavone and contributors).</source>
        <translation>Создано с помощью Qt (The Qt Company и участники проекта), FluidSynth (Peter Hanappe, Josh Green, Tom Moebert и участники проекта), RtMidi и RtAudio (Gary P. Scavone и участники проекта).</translation>
    </message>
    <message>
        <source>The sounds come from a SoundFont bank: FluidR3_GM by Frank Wen, TimGM6mb by Tim Brechbill or GeneralUser GS by S. Christian Collins, whichever is installed. Bank in use: %1</source>
        <translation>Звуки берутся из банка SoundFont: FluidR3_GM (Frank Wen), TimGM6mb (Tim Brechbill) или GeneralUser GS (S. Christian Collins), смотря какой установлен. Используемый банк: %1</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>The keyboard seems to be used by another program: close the other music software (Analog Lab, your DAW...) then click Reconnect.</source>
        <translation>Похоже, клавиатура занята другой программой: закройте другие музыкальные программы (Analog Lab, вашу DAW...), затем нажмите «Переподключить».</translation>
    </message>
    <message>
        <source>No MIDI system is available on this computer.</source>
        <translation>На этом компьютере нет доступной MIDI-системы.</translation>
    </message>
    <message>
        <source>Looking for your MiniLab 3... Plug it in with its USB cable.</source>
        <translation>Поиск вашего MiniLab 3... Подключите его USB-кабелем.</translation>
    </message>
    <message>
        <source>Your %1 is not in DAW mode: press Shift + Pad 3 until its display shows DAW.</source>
        <translation>Ваш %1 не в режиме DAW: нажимайте Shift + Pad 3, пока на его дисплее не появится DAW.</translation>
    </message>
    <message>
        <source>%1 connected.</source>
        <translation>%1 подключён.</translation>
    </message>
    <message>
        <source>Firmware %1.</source>
        <translation>Прошивка %1.</translation>
    </message>
    <message>
        <source>Its display and lights cannot be reached (no MIDI output).</source>
        <translation>Его дисплей и подсветка недоступны (нет MIDI-выхода).</translation>
    </message>
    <message>
        <source>MIDI problem: %1</source>
        <translation>Проблема MIDI: %1</translation>
    </message>
    <message>
        <source>Rec %1 s</source>
        <translation>Запись %1 с</translation>
    </message>
    <message>
        <source>Overdub %1 s</source>
        <translation>Наложение %1 с</translation>
    </message>
    <message>
        <source>Playing, looped</source>
        <translation>Играет по кругу</translation>
    </message>
    <message>
        <source>Playing once</source>
        <translation>Один проход</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Остановлено</translation>
    </message>
    <message>
        <source>Loop: repeat</source>
        <translation>Цикл: повтор</translation>
    </message>
    <message>
        <source>Loop: play once</source>
        <translation>Цикл: один раз</translation>
    </message>
    <message>
        <source>Tap again</source>
        <translation>Ещё раз</translation>
    </message>
    <message>
        <source>%1 BPM</source>
        <translation>%1 уд/мин</translation>
    </message>
    <message>
        <source>Loop cleared</source>
        <translation>Цикл стёрт</translation>
    </message>
    <message>
        <source>No loop yet</source>
        <translation>Нет цикла</translation>
    </message>
    <message>
        <source>&amp;Save last take...</source>
        <translation>&amp;Сохранить последний дубль...</translation>
    </message>
    <message>
        <source>Save &amp;everything played...</source>
        <translation>Сохранить вс&amp;ё сыгранное...</translation>
    </message>
    <message>
        <source>L&amp;ooper</source>
        <translation>&amp;Лупер</translation>
    </message>
    <message>
        <source>&amp;Record</source>
        <translation>&amp;Запись</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Воспроизведение</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Стоп</translation>
    </message>
    <message>
        <source>Play round and round (&amp;Loop)</source>
        <translation>Играть по кругу (&amp;Цикл)</translation>
    </message>
    <message>
        <source>&amp;Tap tempo</source>
        <translation>&amp;Тап-темп</translation>
    </message>
    <message>
        <source>Nothing has been played yet.</source>
        <translation>Ещё ничего не сыграно.</translation>
    </message>
    <message>
        <source>Save last take</source>
        <translation>Сохранить последний дубль</translation>
    </message>
    <message>
        <source>Save everything played</source>
        <translation>Сохранить всё сыгранное</translation>
    </message>
    <message>
        <source>MIDI files (*.mid)</source>
        <translation>Файлы MIDI (*.mid)</translation>
    </message>
    <message>
        <source>The file could not be saved: %1</source>
        <translation>Не удалось сохранить файл: %1</translation>
    </message>
    <message>
        <source>Pad %1, vel. %2</source>
        <translation>Пэд %1, сила %2</translation>
    </message>
    <message>
        <source>Bank A: basics</source>
        <translation>Банк A: основной</translation>
    </message>
    <message>
        <source>Bank B: extras</source>
        <translation>Банк B: экстра</translation>
    </message>
    <message>
        <source>The file is too large for a loop.</source>
        <translation>Файл слишком велик для цикла.</translation>
    </message>
    <message>
        <source>This is not a MIDI file.</source>
        <translation>Это не файл MIDI.</translation>
    </message>
    <message>
        <source>Only MIDI files of format 0 or 1 can be read.</source>
        <translation>Читаются только файлы MIDI формата 0 или 1.</translation>
    </message>
    <message>
        <source>The MIDI file is cut short.</source>
        <translation>Файл MIDI обрывается.</translation>
    </message>
    <message>
        <source>The MIDI file is damaged.</source>
        <translation>Файл MIDI повреждён.</translation>
    </message>
    <message>
        <source>The MIDI file holds no track.</source>
        <translation>В файле MIDI нет дорожек.</translation>
    </message>
    <message>
        <source>The MIDI file is too short for a loop.</source>
        <translation>Файл MIDI слишком короток для цикла.</translation>
    </message>
    <message>
        <source>The MIDI file plays no notes.</source>
        <translation>В файле MIDI нет нот.</translation>
    </message>
    <message>
        <source>Count-in</source>
        <translation>Отсчёт</translation>
    </message>
    <message>
        <source>Nothing to undo</source>
        <translation>Нечего отменять</translation>
    </message>
    <message>
        <source>Layer undone</source>
        <translation>Слой отменён</translation>
    </message>
    <message>
        <source>Nothing to redo</source>
        <translation>Нечего вернуть</translation>
    </message>
    <message>
        <source>Layer redone</source>
        <translation>Слой вернулся</translation>
    </message>
    <message>
        <source>Click: off</source>
        <translation>Метроном: выкл</translation>
    </message>
    <message>
        <source>Click: on</source>
        <translation>Метроном: вкл</translation>
    </message>
    <message>
        <source>Count-in: off</source>
        <translation>Отсчёт: выкл</translation>
    </message>
    <message>
        <source>Count-in: on</source>
        <translation>Отсчёт: вкл</translation>
    </message>
    <message>
        <source>Save the loop</source>
        <translation>Сохранить цикл</translation>
    </message>
    <message>
        <source>There is no loop yet.</source>
        <translation>Цикла пока нет.</translation>
    </message>
    <message>
        <source>Load a loop</source>
        <translation>Загрузить цикл</translation>
    </message>
    <message>
        <source>MIDI files (*.mid *.midi)</source>
        <translation>Файлы MIDI (*.mid *.midi)</translation>
    </message>
    <message>
        <source>The loop could not be loaded: %1</source>
        <translation>Не удалось загрузить цикл: %1</translation>
    </message>
    <message>
        <source>Sa&amp;ve the loop as a MIDI file...</source>
        <translation>Со&amp;хранить цикл как файл MIDI...</translation>
    </message>
    <message>
        <source>Load a loop from a MIDI &amp;file...</source>
        <translation>Заг&amp;рузить цикл из файла MIDI...</translation>
    </message>
    <message>
        <source>&amp;Undo last layer</source>
        <translation>&amp;Отменить последний слой</translation>
    </message>
    <message>
        <source>Re&amp;do layer</source>
        <translation>Вернуть сло&amp;й</translation>
    </message>
    <message>
        <source>&amp;Click at the tempo</source>
        <translation>&amp;Метроном в темпе</translation>
    </message>
    <message>
        <source>Count &amp;in a bar before recording</source>
        <translation>Отсчёт такта &amp;перед записью</translation>
    </message>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation>%1 уже существует. Заменить?</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Заменить</translation>
    </message>
    <message>
        <source>Take not saved</source>
        <translation>Запись не сохранена</translation>
    </message>
    <message>
        <source>Open a sound bank</source>
        <translation>Открыть банк звуков</translation>
    </message>
    <message>
        <source>SoundFont banks (*.sf2 *.sf3)</source>
        <translation>Банки SoundFont (*.sf2 *.sf3)</translation>
    </message>
    <message>
        <source>&amp;Open sound bank...</source>
        <translation>&amp;Открыть банк звуков...</translation>
    </message>
    <message>
        <source>Recent sound &amp;banks</source>
        <translation>Недавние &amp;банки звуков</translation>
    </message>
    <message>
        <source>%1 is not a sound bank that can be played (%2). The sounds stay those of %3.</source>
        <translation>%1 — не банк звуков, который можно играть (%2). Звуки остаются из %3.</translation>
    </message>
    <message>
        <source>no bank</source>
        <translation>никакого банка</translation>
    </message>
    <message>
        <source>&amp;Automatic (a MiniLab or KeyLab first, else any keyboard)</source>
        <translation>&amp;Автоматически (сначала MiniLab или KeyLab, иначе любая клавиатура)</translation>
    </message>
    <message>
        <source>%1 plays the sounds. It has no display: the sound and the controls are shown here.</source>
        <translation>%1 играет звуки. У неё нет дисплея: звук и органы управления показаны здесь.</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Звук</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Игра</translation>
    </message>
    <message>
        <source>Sound &amp;output...</source>
        <translation>&amp;Вывод звука...</translation>
    </message>
    <message>
        <source>Loading the sound bank %1...</source>
        <translation>Загрузка звукового банка %1...</translation>
    </message>
    <message>
        <source>Main encoder: turn to change the sound, press for the next family. Pads: drums. Faders: volume, reverb, chorus, drums. Knobs 1 and 2: volume and pan of the keys; knobs 3 to 8: their cutoff, resonance, attack, release, reverb and chorus. Record starts a loop and, while it plays, adds a layer; Play plays it; Stop stops it (twice clears it); Loop plays it round and round or once; Tap tempo sets the tempo of saved files. Everything you play is kept: File, Save last take.</source>
        <translation>Главный энкодер: вращайте, чтобы сменить звук, нажмите — перейти к следующему семейству. Пэды: ударные. Фейдеры: громкость, реверберация, хорус, ударные. Ручки 1 и 2: громкость и панорама клавиш; ручки 3–8: их срез фильтра, резонанс, атака, затухание, реверберация и хорус. Запись начинает цикл, а во время воспроизведения добавляет слой; Воспроизведение запускает его; Стоп останавливает (дважды — стирает); Цикл переключает повтор по кругу и однократное воспроизведение; Тап-темп задаёт темп сохраняемых файлов. Всё сыгранное сохраняется: Файл, Сохранить последний дубль.</translation>
    </message>
</context>
<context>
    <name>OutputSettingsDialog</name>
    <message>
        <source>Requested: %1 ms.</source>
        <translation>Запрошено: %1 мс.</translation>
    </message>
    <message>
        <source>Obtained now: the sound output is not running.</source>
        <translation>Получено сейчас: вывод звука не работает.</translation>
    </message>
    <message>
        <source>%1 frames: cannot be opened (%2).</source>
        <translation>%1 кадров: не удаётся открыть (%2).</translation>
    </message>
    <message>
        <source>holds</source>
        <translation>держится</translation>
    </message>
    <message>
        <source>does not hold</source>
        <translation>не держится</translation>
    </message>
    <message>
        <source>%1 frames: %2 of %3 buffers missing and %4 late with 16 voices, %5 missing and %6 late with a bare stream; %7.</source>
        <translation>%1 кадров: с 16 голосами пропущено %2 из %3 буферов и %4 с опозданием, с пустым потоком пропущено %5 и %6 с опозданием; %7.</translation>
    </message>
    <message>
        <source>The lowest safe period here is %1 frames: press OK to use it.</source>
        <translation>Наименьший надёжный период здесь — %1 кадров: нажмите OK, чтобы его использовать.</translation>
    </message>
    <message>
        <source>No period held: keep the current one.</source>
        <translation>Ни один период не выдержал: оставьте текущий.</translation>
    </message>
    <message>
        <source>Playing each period with 16 voices and with a bare stream; this takes up to a minute and the keyboard is silent meanwhile...</source>
        <translation>Каждый период проигрывается с 16 голосами и с пустым потоком; это занимает до минуты, клавиатура пока молчит...</translation>
    </message>
    <message>
        <source>Automatic (PulseAudio or PipeWire, else ALSA)</source>
        <translation>Автоматически (PulseAudio или PipeWire, иначе ALSA)</translation>
    </message>
    <message>
        <source>PulseAudio (also PipeWire&apos;s PulseAudio service)</source>
        <translation>PulseAudio (в том числе служба PulseAudio в PipeWire)</translation>
    </message>
    <message>
        <source>ALSA, straight to the sound card</source>
        <translation>ALSA, напрямую на звуковую карту</translation>
    </message>
    <message>
        <source>Default output (follows the system&apos;s choice)</source>
        <translation>Вывод по умолчанию (следует выбору системы)</translation>
    </message>
    <message>
        <source>Sound output</source>
        <translation>Вывод звука</translation>
    </message>
    <message>
        <source>&amp;Sound system:</source>
        <translation>&amp;Звуковая система:</translation>
    </message>
    <message>
        <source>&amp;Device:</source>
        <translation>&amp;Устройство:</translation>
    </message>
    <message>
        <source>Sample &amp;rate:</source>
        <translation>&amp;Частота дискретизации:</translation>
    </message>
    <message>
        <source>&amp;Period (frames):</source>
        <translation>&amp;Период (кадры):</translation>
    </message>
    <message>
        <source>Number of p&amp;eriods:</source>
        <translation>&amp;Число периодов:</translation>
    </message>
    <message>
        <source>S&amp;teady timing (every note exactly one period after the key)</source>
        <translation>&amp;Ровная синхронизация (каждая нота ровно через один период после клавиши)</translation>
    </message>
    <message>
        <source>&amp;Find the lowest safe latency</source>
        <translation>&amp;Найти наименьшую надёжную задержку</translation>
    </message>
    <message>
        <source>The device&apos;s own</source>
        <translation>Собственная частота устройства</translation>
    </message>
    <message>
        <source>Obtained now, at %1 x %2 frames: %3 ms (as the sound server or device reports it).</source>
        <translation>Получено сейчас, при %1 x %2 кадров: %3 мс (по данным звукового сервера или устройства).</translation>
    </message>
</context>
<context>
    <name>PlayingPanel</name>
    <message>
        <source>Linear</source>
        <translation>Линейная</translation>
    </message>
    <message>
        <source>Soft</source>
        <translation>Мягкая</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>Жёсткая</translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation>Постоянная</translation>
    </message>
    <message>
        <source>Calibrated</source>
        <translation>Настроенная</translation>
    </message>
    <message>
        <source>One sound</source>
        <translation>Один звук</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>Разделение</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>Наложение</translation>
    </message>
    <message>
        <source>Transpose</source>
        <translation>Транспонирование</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Клавиши</translation>
    </message>
    <message>
        <source>Split key</source>
        <translation>Точка раздела</translation>
    </message>
    <message>
        <source>Keys touch</source>
        <translation>Чувств. клавиш</translation>
    </message>
    <message>
        <source>Pads touch</source>
        <translation>Чувств. пэдов</translation>
    </message>
    <message>
        <source>Encoder</source>
        <translation>Энкодер</translation>
    </message>
    <message>
        <source>Press the key that starts the upper part.</source>
        <translation>Нажмите клавишу, с которой начинается верхняя часть.</translation>
    </message>
    <message>
        <source>Calibration: strike softly (%1 to go).</source>
        <translation>Настройка: ударяйте мягко (осталось %1).</translation>
    </message>
    <message>
        <source>Calibration: now strike hard (%1 to go).</source>
        <translation>Настройка: теперь ударяйте сильно (осталось %1).</translation>
    </message>
    <message>
        <source>Calibrated: soft strikes now play softly, hard ones reach the top.</source>
        <translation>Готово: мягкие удары звучат тихо, сильные достигают максимума.</translation>
    </message>
    <message>
        <source>Split key: %1 (press to set)</source>
        <translation>Точка раздела: %1 (нажмите, чтобы задать)</translation>
    </message>
    <message>
        <source>Touch</source>
        <translation>Чувствительность</translation>
    </message>
    <message>
        <source> semitones</source>
        <translation> полутонов</translation>
    </message>
    <message>
        <source>Volume of the second sound</source>
        <translation>Громкость второго звука</translation>
    </message>
    <message>
        <source>Velocity of every strike with Fixed</source>
        <translation>Сила каждого удара при «Постоянная»</translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation>Настроить</translation>
    </message>
    <message>
        <source>Strike softly a few times, then hard: the curve is fitted to your touch</source>
        <translation>Ударьте несколько раз мягко, затем сильно: кривая подстроится под вашу игру</translation>
    </message>
    <message>
        <source>Transpose:</source>
        <translation>Транспонирование:</translation>
    </message>
    <message>
        <source>Sounds:</source>
        <translation>Звуки:</translation>
    </message>
    <message>
        <source>Second sound:</source>
        <translation>Второй звук:</translation>
    </message>
    <message>
        <source>Pads:</source>
        <translation>Пэды:</translation>
    </message>
    <message>
        <source>Keys:</source>
        <translation>Клавиши:</translation>
    </message>
</context>
<context>
    <name>SoundPanel</name>
    <message>
        <source>Pianos</source>
        <translation>Фортепиано</translation>
    </message>
    <message>
        <source>Chromatic percussion</source>
        <translation>Хроматическая перкуссия</translation>
    </message>
    <message>
        <source>Organs</source>
        <translation>Органы</translation>
    </message>
    <message>
        <source>Guitars</source>
        <translation>Гитары</translation>
    </message>
    <message>
        <source>Basses</source>
        <translation>Басы</translation>
    </message>
    <message>
        <source>Strings</source>
        <translation>Струнные</translation>
    </message>
    <message>
        <source>Ensembles</source>
        <translation>Ансамбли</translation>
    </message>
    <message>
        <source>Brass</source>
        <translation>Медные</translation>
    </message>
    <message>
        <source>Reeds</source>
        <translation>Язычковые</translation>
    </message>
    <message>
        <source>Pipes and flutes</source>
        <translation>Флейты</translation>
    </message>
    <message>
        <source>Synth leads</source>
        <translation>Синт-лиды</translation>
    </message>
    <message>
        <source>Synth pads</source>
        <translation>Синт-пэды</translation>
    </message>
    <message>
        <source>Synth effects</source>
        <translation>Синт-эффекты</translation>
    </message>
    <message>
        <source>World</source>
        <translation>Этнические</translation>
    </message>
    <message>
        <source>Percussion</source>
        <translation>Перкуссия</translation>
    </message>
    <message>
        <source>Sound effects</source>
        <translation>Спецэффекты</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Громкость</translation>
    </message>
    <message>
        <source>Reverb</source>
        <translation>Реверб</translation>
    </message>
    <message>
        <source>Chorus</source>
        <translation>Хорус</translation>
    </message>
    <message>
        <source>Drums</source>
        <translation>Ударные</translation>
    </message>
    <message>
        <source>Keys volume</source>
        <translation>Громкость клавиш</translation>
    </message>
    <message>
        <source>Keys pan</source>
        <translation>Панорама клавиш</translation>
    </message>
    <message>
        <source>Kick 2</source>
        <translation>Бочка 2</translation>
    </message>
    <message>
        <source>Kick</source>
        <translation>Бочка</translation>
    </message>
    <message>
        <source>Side stick</source>
        <translation>Кросс-стик</translation>
    </message>
    <message>
        <source>Snare</source>
        <translation>Малый барабан</translation>
    </message>
    <message>
        <source>Hand clap</source>
        <translation>Хлопок</translation>
    </message>
    <message>
        <source>Snare 2</source>
        <translation>Малый барабан 2</translation>
    </message>
    <message>
        <source>Low floor tom</source>
        <translation>Флор-том низкий</translation>
    </message>
    <message>
        <source>Closed hi-hat</source>
        <translation>Хэт закрытый</translation>
    </message>
    <message>
        <source>High floor tom</source>
        <translation>Флор-том высокий</translation>
    </message>
    <message>
        <source>Pedal hi-hat</source>
        <translation>Хэт педальный</translation>
    </message>
    <message>
        <source>Low tom</source>
        <translation>Том низкий</translation>
    </message>
    <message>
        <source>Open hi-hat</source>
        <translation>Хэт открытый</translation>
    </message>
    <message>
        <source>Low-mid tom</source>
        <translation>Том ср. низкий</translation>
    </message>
    <message>
        <source>High-mid tom</source>
        <translation>Том ср. высокий</translation>
    </message>
    <message>
        <source>Crash cymbal</source>
        <translation>Тарелка крэш</translation>
    </message>
    <message>
        <source>High tom</source>
        <translation>Том высокий</translation>
    </message>
    <message>
        <source>Ride cymbal</source>
        <translation>Тарелка райд</translation>
    </message>
    <message>
        <source>Chinese cymbal</source>
        <translation>Тарелка чайна</translation>
    </message>
    <message>
        <source>Ride bell</source>
        <translation>Купол райда</translation>
    </message>
    <message>
        <source>Tambourine</source>
        <translation>Бубен</translation>
    </message>
    <message>
        <source>Splash cymbal</source>
        <translation>Тарелка сплэш</translation>
    </message>
    <message>
        <source>Cowbell</source>
        <translation>Ковбелл</translation>
    </message>
    <message>
        <source>Crash cymbal 2</source>
        <translation>Тарелка крэш 2</translation>
    </message>
    <message>
        <source>%1 - sound %2 of %3</source>
        <translation>%1 - звук %2 из %3</translation>
    </message>
    <message>
        <source>Sound: starting...</source>
        <translation>Звук: запуск...</translation>
    </message>
    <message>
        <source>No sound bank found: reinstall Kalimbrosia (or set the KALIMBROSIA_SOUNDS variable to a folder of .sf2 files).</source>
        <translation>Банк звуков не найден: переустановите Kalimbrosia (или укажите в переменной KALIMBROSIA_SOUNDS папку с файлами .sf2).</translation>
    </message>
    <message>
        <source>The sound bank %1 cannot be read: %2</source>
        <translation>Не удаётся прочитать банк звуков %1: %2</translation>
    </message>
    <message>
        <source>No sound output found: plug in headphones or speakers. Kalimbrosia tries again every few seconds.</source>
        <translation>Звуковой выход не найден: подключите наушники или колонки. Kalimbrosia повторяет попытку каждые несколько секунд.</translation>
    </message>
    <message>
        <source>The sound output cannot be used (%1). Close the programs that may hold it; Kalimbrosia tries again every few seconds.</source>
        <translation>Звуковой выход недоступен (%1). Закройте программы, которые могут его занимать; Kalimbrosia повторяет попытку каждые несколько секунд.</translation>
    </message>
    <message>
        <source>Sound: %1 (%2), %3 kHz, latency about %4 ms.</source>
        <translation>Звук: %1 (%2), %3 кГц, задержка около %4 мс.</translation>
    </message>
    <message>
        <source>No sound</source>
        <translation>Нет звука</translation>
    </message>
    <message>
        <source>Sound of the keys</source>
        <translation>Звук клавиш</translation>
    </message>
    <message>
        <source>Drums and mix</source>
        <translation>Ударные и микс</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Предыдущий</translation>
    </message>
    <message>
        <source>Previous sound (main encoder of the MiniLab turned left)</source>
        <translation>Предыдущий звук (главный энкодер MiniLab повёрнут влево)</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Следующий</translation>
    </message>
    <message>
        <source>Next sound (main encoder of the MiniLab turned right)</source>
        <translation>Следующий звук (главный энкодер MiniLab повёрнут вправо)</translation>
    </message>
    <message>
        <source>Next family</source>
        <translation>Следующее семейство</translation>
    </message>
    <message>
        <source>First sound of the next family (main encoder of the MiniLab pressed)</source>
        <translation>Первый звук следующего семейства (главный энкодер MiniLab нажат)</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>Звуки</translation>
    </message>
    <message>
        <source>Drum kit of the &amp;pads:</source>
        <translation>Набор ударных для &amp;пэдов:</translation>
    </message>
    <message>
        <source>Fader %1 of the MiniLab</source>
        <translation>Фейдер %1 на MiniLab</translation>
    </message>
    <message>
        <source>Chrom. perc.</source>
        <translation>Хром. перк.</translation>
    </message>
    <message>
        <source>Flutes</source>
        <translation>Флейты</translation>
    </message>
    <message>
        <source>Synth FX</source>
        <translation>Синт-эффекты</translation>
    </message>
    <message>
        <source>Sound FX</source>
        <translation>Спецэффекты</translation>
    </message>
    <message>
        <source>Cutoff</source>
        <translation>Срез</translation>
    </message>
    <message>
        <source>Resonance</source>
        <translation>Резонанс</translation>
    </message>
    <message>
        <source>Attack</source>
        <translation>Атака</translation>
    </message>
    <message>
        <source>Release</source>
        <translation>Затухание</translation>
    </message>
    <message>
        <source>Keys reverb</source>
        <translation>Реверб клавиш</translation>
    </message>
    <message>
        <source>Keys chorus</source>
        <translation>Хорус клавиш</translation>
    </message>
    <message>
        <source>Second volume</source>
        <translation>Громк. 2-го</translation>
    </message>
    <message>
        <source>Favourites</source>
        <translation>Избранное</translation>
    </message>
    <message>
        <source>Star this sound: the favourites come first in the list, and the main encoder&apos;s press reaches them after the last family</source>
        <translation>Отметить этот звук: избранное стоит первым в списке, а нажатие главного энкодера доходит до него после последнего семейства</translation>
    </message>
    <message>
        <source>Favourite</source>
        <translation>В избранном</translation>
    </message>
    <message>
        <source>The chosen output %1 is not there: playing on the default output.</source>
        <translation>Выбранный вывод %1 отсутствует: звук идёт на вывод по умолчанию.</translation>
    </message>
    <message>
        <source>Sound output...</source>
        <translation>Вывод звука...</translation>
    </message>
    <message>
        <source>Sound system, device and latency</source>
        <translation>Звуковая система, устройство и задержка</translation>
    </message>
</context>
<context>
    <name>SurfaceView</name>
    <message>
        <source>MiniLab 3 view</source>
        <translation>Вид MiniLab 3</translation>
    </message>
    <message>
        <source>Shows the knobs, faders, pads and keys of the MiniLab 3 as you play them.</source>
        <translation>Показывает ручки, фейдеры, пэды и клавиши MiniLab 3, пока вы играете.</translation>
    </message>
    <message>
        <source>Sustain</source>
        <translation>Сустейн</translation>
    </message>
    <message>
        <source>Pads - bank A (1-8)</source>
        <translation>Пэды - банк A (1-8)</translation>
    </message>
    <message>
        <source>Pads - bank B (9-16)</source>
        <translation>Пэды - банк B (9-16)</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>Питч</translation>
    </message>
    <message>
        <source>Mod</source>
        <translation>Мод</translation>
    </message>
    <message>
        <source>Plug in your MiniLab 3</source>
        <translation>Подключите ваш MiniLab 3</translation>
    </message>
    <message>
        <source>Recording a loop: %1 s</source>
        <translation>Запись цикла: %1 с</translation>
    </message>
    <message>
        <source>Adding a layer: %1 s</source>
        <translation>Наложение слоя: %1 с</translation>
    </message>
    <message>
        <source>Loop of %1 s, playing</source>
        <translation>Цикл %1 с играет</translation>
    </message>
    <message>
        <source>Loop of %1 s, playing once</source>
        <translation>Цикл %1 с, один раз</translation>
    </message>
    <message>
        <source>Loop of %1 s, stopped</source>
        <translation>Цикл %1 с остановлен</translation>
    </message>
    <message>
        <source>Looper: press Record</source>
        <translation>Лупер: нажмите «Запись»</translation>
    </message>
    <message>
        <source>Counting in one bar</source>
        <translation>Отсчёт одного такта</translation>
    </message>
    <message>
        <source>Transpose %1</source>
        <translation>Транспозиция %1</translation>
    </message>
</context>
<context>
    <name>Updater</name>
    <message>
        <source>%1 bytes received out of %2</source>
        <translation>Получено байт: %1 из %2</translation>
    </message>
    <message>
        <source>the SHA-256 checksum does not match the release</source>
        <translation>контрольная сумма SHA-256 не совпадает с опубликованной</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Обновления</translation>
    </message>
    <message>
        <source>Could not check for updates: %1</source>
        <translation>Не удалось проверить обновления: %1</translation>
    </message>
    <message>
        <source>%1 is not a secure (HTTPS) address.</source>
        <translation>%1 — небезопасный адрес (нужен HTTPS).</translation>
    </message>
    <message>
        <source>no version has been published yet.</source>
        <translation>ещё не опубликовано ни одной версии.</translation>
    </message>
    <message>
        <source>The server&apos;s answer could not be read: %1</source>
        <translation>Не удалось прочитать ответ сервера: %1</translation>
    </message>
    <message>
        <source>Kalimbrosia is up to date (version %1).</source>
        <translation>Установлена последняя версия Kalimbrosia (%1).</translation>
    </message>
    <message>
        <source>Update available</source>
        <translation>Доступно обновление</translation>
    </message>
    <message>
        <source>&lt;b&gt;Kalimbrosia %1&lt;/b&gt; is available.&lt;br&gt;You have version %2.</source>
        <translation>Доступна &lt;b&gt;Kalimbrosia %1&lt;/b&gt;.&lt;br&gt;У вас установлена версия %2.</translation>
    </message>
    <message>
        <source>What&apos;s new:</source>
        <translation>Что нового:</translation>
    </message>
    <message>
        <source>Install now? Kalimbrosia will close and start again.</source>
        <translation>Установить сейчас? Kalimbrosia закроется и запустится снова.</translation>
    </message>
    <message>
        <source>Open the download page?</source>
        <translation>Открыть страницу загрузки?</translation>
    </message>
    <message>
        <source>Skip this version (do not offer it again at start-up)</source>
        <translation>Пропустить эту версию (больше не предлагать при запуске)</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Установить</translation>
    </message>
    <message>
        <source>Open the page</source>
        <translation>Открыть страницу</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Позже</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Обновление</translation>
    </message>
    <message>
        <source>The folder of Kalimbrosia (%1) cannot be written to: download the new version from the page that will open.</source>
        <translation>Нет доступа на запись в папку Kalimbrosia (%1): скачайте новую версию со страницы, которая сейчас откроется.</translation>
    </message>
    <message>
        <source>Downloading Kalimbrosia %1...</source>
        <translation>Загрузка Kalimbrosia %1...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>Не удалось записать %1: %2</translation>
    </message>
    <message>
        <source>Incomplete download (%1). Nothing was changed.</source>
        <translation>Загрузка не завершена (%1). Ничего не изменено.</translation>
    </message>
    <message>
        <source>The download could not be saved.</source>
        <translation>Не удалось сохранить загруженный файл.</translation>
    </message>
    <message>
        <source>Could not rename the downloaded file to %1.</source>
        <translation>Не удалось переименовать загруженный файл в %1.</translation>
    </message>
    <message>
        <source>Installation postponed. The file is ready: %1</source>
        <translation>Установка отложена. Файл готов: %1</translation>
    </message>
    <message>
        <source>New version downloaded but it could not be started: %1</source>
        <translation>Новая версия загружена, но запустить её не удалось: %1</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>диск заполнен</translation>
    </message>
    <message>
        <source>the connection ended before the answer</source>
        <translation>соединение оборвалось до конца ответа</translation>
    </message>
    <message>
        <source>the server answered %1 %2</source>
        <translation>сервер ответил %1 %2</translation>
    </message>
    <message>
        <source>the server sent nothing for %1 seconds</source>
        <translation>сервер ничего не присылал %1 секунд</translation>
    </message>
    <message>
        <source>the server took longer than %1 seconds</source>
        <translation>сервер отвечал дольше %1 секунд</translation>
    </message>
    <message>
        <source>the server&apos;s header is too long</source>
        <translation>заголовок ответа сервера слишком длинный</translation>
    </message>
    <message>
        <source>the server&apos;s answer is not a readable HTTP answer</source>
        <translation>ответ сервера не является читаемым ответом HTTP</translation>
    </message>
    <message>
        <source>the server sends more than %1</source>
        <translation>сервер присылает больше %1</translation>
    </message>
    <message>
        <source>the server sends on to an address that is not HTTPS</source>
        <translation>сервер перенаправляет на адрес без HTTPS</translation>
    </message>
    <message>
        <source>the server sends on too many times</source>
        <translation>сервер перенаправляет слишком много раз</translation>
    </message>
    <message>
        <source>A check for updates is already running. Its result will be shown when it ends, within a minute at the latest.</source>
        <translation>Проверка обновлений уже идёт. Её результат будет показан, когда она закончится, — не позже чем через минуту.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Kalimbrosia %1&lt;/b&gt; (%3) is available.&lt;br&gt;You have version %2.</source>
        <translation>Доступна &lt;b&gt;Kalimbrosia %1&lt;/b&gt; (%3).&lt;br&gt;У вас установлена версия %2.</translation>
    </message>
    <message>
        <source>There is not enough free space in %1 for the new version: it needs %2 and %3 are free. Nothing was changed.</source>
        <translation>В %1 недостаточно места для новой версии: нужно %2, свободно %3. Ничего не изменено.</translation>
    </message>
    <message>
        <source>The disk is full: the new version could not be saved in %1. Nothing was changed.</source>
        <translation>Диск заполнен: новую версию не удалось сохранить в %1. Ничего не изменено.</translation>
    </message>
</context>
</TS>
