<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name>DiagnosticDialog</name>
    <message>
        <source>MIDI diagnostic</source>
        <translation>Diagnóstico MIDI</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausar</translation>
    </message>
    <message>
        <source>Stops adding messages to the list (the keyboard keeps working).</source>
        <translation>Para de adicionar mensagens à lista (o teclado continua funcionando).</translation>
    </message>
    <message>
        <source>Ask the keyboard who it is</source>
        <translation>Perguntar ao teclado quem ele é</translation>
    </message>
    <message>
        <source>Sends the MIDI identity request: the answer shows the model and the firmware version.</source>
        <translation>Envia a solicitação de identidade MIDI: a resposta mostra o modelo e a versão do firmware.</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Limpar</translation>
    </message>
    <message>
        <source>Copy all</source>
        <translation>Copiar tudo</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Salvar...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Save the MIDI diagnostic</source>
        <translation>Salvar o diagnóstico MIDI</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Arquivos de texto (*.txt)</translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <translation>Salvo em %1</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>Não foi possível gravar %1: %2</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Play</source>
        <translation>Reproduzir</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Parar</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Gravar</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Loop</translation>
    </message>
    <message>
        <source>Tap tempo</source>
        <translation>Tap tempo</translation>
    </message>
    <message>
        <source>Ready to play</source>
        <translation>Pronto pra tocar</translation>
    </message>
    <message>
        <source>No sound output</source>
        <translation>Sem saída de som</translation>
    </message>
    <message>
        <source>Pads</source>
        <translation>Pads</translation>
    </message>
    <message>
        <source>No sounds</source>
        <translation>Sem sons</translation>
    </message>
    <message>
        <source>Fader %1</source>
        <translation>Fader %1</translation>
    </message>
    <message>
        <source>Knob %1</source>
        <translation>Knob %1</translation>
    </message>
    <message>
        <source>Reconnect</source>
        <translation>Reconectar</translation>
    </message>
    <message>
        <source>Closes the connection to the keyboard and searches for it again.</source>
        <translation>Fecha a conexão com o teclado e procura por ele de novo.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Arquivo</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Sair</translation>
    </message>
    <message>
        <source>&amp;Keyboard</source>
        <translation>&amp;Teclado</translation>
    </message>
    <message>
        <source>&amp;Reconnect</source>
        <translation>&amp;Reconectar</translation>
    </message>
    <message>
        <source>MIDI &amp;diagnostic...</source>
        <translation>&amp;Diagnóstico MIDI...</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Idioma</translation>
    </message>
    <message>
        <source>Automatic (language of the system)</source>
        <translation>Automático (idioma do sistema)</translation>
    </message>
    <message>
        <source>Help translate Kalimbrosia...</source>
        <translation>Ajude a traduzir o Kalimbrosia...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Aj&amp;uda</translation>
    </message>
    <message>
        <source>Check for &amp;updates...</source>
        <translation>Procurar &amp;atualizações...</translation>
    </message>
    <message>
        <source>Check for updates at start-up</source>
        <translation>Procurar atualizações ao iniciar</translation>
    </message>
    <message>
        <source>&amp;Report a problem...</source>
        <translation>&amp;Relatar um problema...</translation>
    </message>
    <message>
        <source>&amp;About Kalimbrosia</source>
        <translation>&amp;Sobre o Kalimbrosia</translation>
    </message>
    <message>
        <source>none found</source>
        <translation>nenhum encontrado</translation>
    </message>
    <message>
        <source>About Kalimbrosia</source>
        <translation>Sobre o Kalimbrosia</translation>
    </message>
    <message>
        <source>Turns an Arturia MiniLab 3 into an instrument of its own: play General MIDI sounds and drums, without a DAW.</source>
        <translation>Transforma um Arturia MiniLab 3 em um instrumento independente: toque sons e baterias General MIDI, sem DAW.</translation>
    </message>
    <message>
        <source>Made with Qt (The Qt Company and contributors), FluidSynth (Peter Hanappe, Josh Green, Tom Moebert and contributors), RtMidi and RtAudio (Gary P. Scavone and contributors).</source>
        <translation>Feito com Qt (The Qt Company e colaboradores), FluidSynth (Peter Hanappe, Josh Green, Tom Moebert e colaboradores), RtMidi e RtAudio (Gary P. Scavone e colaboradores).</translation>
    </message>
    <message>
        <source>The sounds come from a SoundFont bank: FluidR3_GM by Frank Wen, TimGM6mb by Tim Brechbill or GeneralUser GS by S. Christian Collins, whichever is installed. Bank in use: %1</source>
        <translation>Os sons vêm de um banco SoundFont: FluidR3_GM de Frank Wen, TimGM6mb de Tim Brechbill ou GeneralUser GS de S. Christian Collins, o que estiver instalado. Banco em uso: %1</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>The keyboard seems to be used by another program: close the other music software (Analog Lab, your DAW...) then click Reconnect.</source>
        <translation>O teclado parece estar sendo usado por outro programa: feche o outro software de música (Analog Lab, sua DAW...) e clique em Reconectar.</translation>
    </message>
    <message>
        <source>No MIDI system is available on this computer.</source>
        <translation>Nenhum sistema MIDI está disponível neste computador.</translation>
    </message>
    <message>
        <source>Looking for your MiniLab 3... Plug it in with its USB cable.</source>
        <translation>Procurando seu MiniLab 3... Conecte-o com o cabo USB.</translation>
    </message>
    <message>
        <source>Your %1 is not in DAW mode: press Shift + Pad 3 until its display shows DAW.</source>
        <translation>Seu %1 não está no modo DAW: pressione Shift + Pad 3 até o visor mostrar DAW.</translation>
    </message>
    <message>
        <source>%1 connected.</source>
        <translation>%1 conectado.</translation>
    </message>
    <message>
        <source>Firmware %1.</source>
        <translation>Firmware %1.</translation>
    </message>
    <message>
        <source>Its display and lights cannot be reached (no MIDI output).</source>
        <translation>Não é possível acessar o visor e as luzes (sem saída MIDI).</translation>
    </message>
    <message>
        <source>MIDI problem: %1</source>
        <translation>Problema de MIDI: %1</translation>
    </message>
    <message>
        <source>Rec %1 s</source>
        <translation>Grav. %1 s</translation>
    </message>
    <message>
        <source>Overdub %1 s</source>
        <translation>Sobrepor %1 s</translation>
    </message>
    <message>
        <source>Playing, looped</source>
        <translation>Tocando em loop</translation>
    </message>
    <message>
        <source>Playing once</source>
        <translation>Tocando uma vez</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Parado</translation>
    </message>
    <message>
        <source>Loop: repeat</source>
        <translation>Loop: repetir</translation>
    </message>
    <message>
        <source>Loop: play once</source>
        <translation>Loop: uma vez</translation>
    </message>
    <message>
        <source>Tap again</source>
        <translation>Toque de novo</translation>
    </message>
    <message>
        <source>%1 BPM</source>
        <translation>%1 bpm</translation>
    </message>
    <message>
        <source>Loop cleared</source>
        <translation>Loop apagado</translation>
    </message>
    <message>
        <source>No loop yet</source>
        <translation>Nenhum loop</translation>
    </message>
    <message>
        <source>&amp;Save last take...</source>
        <translation>Salvar última &amp;gravação...</translation>
    </message>
    <message>
        <source>Save &amp;everything played...</source>
        <translation>Salvar &amp;tudo o que foi tocado...</translation>
    </message>
    <message>
        <source>L&amp;ooper</source>
        <translation>&amp;Looper</translation>
    </message>
    <message>
        <source>&amp;Record</source>
        <translation>&amp;Gravar</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Reproduzir</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Parar</translation>
    </message>
    <message>
        <source>Play round and round (&amp;Loop)</source>
        <translation>Tocar em &amp;loop</translation>
    </message>
    <message>
        <source>&amp;Tap tempo</source>
        <translation>T&amp;ap tempo</translation>
    </message>
    <message>
        <source>Nothing has been played yet.</source>
        <translation>Nada foi tocado ainda.</translation>
    </message>
    <message>
        <source>Save last take</source>
        <translation>Salvar última gravação</translation>
    </message>
    <message>
        <source>Save everything played</source>
        <translation>Salvar tudo o que foi tocado</translation>
    </message>
    <message>
        <source>MIDI files (*.mid)</source>
        <translation>Arquivos MIDI (*.mid)</translation>
    </message>
    <message>
        <source>The file could not be saved: %1</source>
        <translation>Não foi possível salvar o arquivo: %1</translation>
    </message>
    <message>
        <source>Pad %1, vel. %2</source>
        <translation>Pad %1, vel. %2</translation>
    </message>
    <message>
        <source>Bank A: basics</source>
        <translation>Banco A: básico</translation>
    </message>
    <message>
        <source>Bank B: extras</source>
        <translation>Banco B: extras</translation>
    </message>
    <message>
        <source>The file is too large for a loop.</source>
        <translation>O arquivo é grande demais para um loop.</translation>
    </message>
    <message>
        <source>This is not a MIDI file.</source>
        <translation>Este não é um arquivo MIDI.</translation>
    </message>
    <message>
        <source>Only MIDI files of format 0 or 1 can be read.</source>
        <translation>Só é possível ler arquivos MIDI de formato 0 ou 1.</translation>
    </message>
    <message>
        <source>The MIDI file is cut short.</source>
        <translation>O arquivo MIDI está incompleto.</translation>
    </message>
    <message>
        <source>The MIDI file is damaged.</source>
        <translation>O arquivo MIDI está danificado.</translation>
    </message>
    <message>
        <source>The MIDI file holds no track.</source>
        <translation>O arquivo MIDI não contém nenhuma faixa.</translation>
    </message>
    <message>
        <source>The MIDI file is too short for a loop.</source>
        <translation>O arquivo MIDI é curto demais para um loop.</translation>
    </message>
    <message>
        <source>The MIDI file plays no notes.</source>
        <translation>O arquivo MIDI não toca nenhuma nota.</translation>
    </message>
    <message>
        <source>Count-in</source>
        <translation>Contagem</translation>
    </message>
    <message>
        <source>Nothing to undo</source>
        <translation>Nada a desfazer</translation>
    </message>
    <message>
        <source>Layer undone</source>
        <translation>Camada desfeita</translation>
    </message>
    <message>
        <source>Nothing to redo</source>
        <translation>Nada a refazer</translation>
    </message>
    <message>
        <source>Layer redone</source>
        <translation>Camada refeita</translation>
    </message>
    <message>
        <source>Click: off</source>
        <translation>Clique: não</translation>
    </message>
    <message>
        <source>Click: on</source>
        <translation>Clique: sim</translation>
    </message>
    <message>
        <source>Count-in: off</source>
        <translation>Contagem: não</translation>
    </message>
    <message>
        <source>Count-in: on</source>
        <translation>Contagem: sim</translation>
    </message>
    <message>
        <source>Save the loop</source>
        <translation>Salvar o loop</translation>
    </message>
    <message>
        <source>There is no loop yet.</source>
        <translation>Ainda não há nenhum loop.</translation>
    </message>
    <message>
        <source>Load a loop</source>
        <translation>Carregar um loop</translation>
    </message>
    <message>
        <source>MIDI files (*.mid *.midi)</source>
        <translation>Arquivos MIDI (*.mid *.midi)</translation>
    </message>
    <message>
        <source>The loop could not be loaded: %1</source>
        <translation>Não foi possível carregar o loop: %1</translation>
    </message>
    <message>
        <source>Sa&amp;ve the loop as a MIDI file...</source>
        <translation>&amp;Salvar o loop como arquivo MIDI...</translation>
    </message>
    <message>
        <source>Load a loop from a MIDI &amp;file...</source>
        <translation>Carr&amp;egar um loop de um arquivo MIDI...</translation>
    </message>
    <message>
        <source>&amp;Undo last layer</source>
        <translation>&amp;Desfazer a última camada</translation>
    </message>
    <message>
        <source>Re&amp;do layer</source>
        <translation>Re&amp;fazer a camada</translation>
    </message>
    <message>
        <source>&amp;Click at the tempo</source>
        <translation>&amp;Clique no andamento</translation>
    </message>
    <message>
        <source>Count &amp;in a bar before recording</source>
        <translation>C&amp;ontagem de um compasso antes de gravar</translation>
    </message>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation>%1 já existe. Substituir?</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Substituir</translation>
    </message>
    <message>
        <source>Take not saved</source>
        <translation>Take não salvo</translation>
    </message>
    <message>
        <source>Open a sound bank</source>
        <translation>Abrir um banco de sons</translation>
    </message>
    <message>
        <source>SoundFont banks (*.sf2 *.sf3)</source>
        <translation>Bancos SoundFont (*.sf2 *.sf3)</translation>
    </message>
    <message>
        <source>&amp;Open sound bank...</source>
        <translation>&amp;Abrir banco de sons...</translation>
    </message>
    <message>
        <source>Recent sound &amp;banks</source>
        <translation>&amp;Bancos de sons recentes</translation>
    </message>
    <message>
        <source>%1 is not a sound bank that can be played (%2). The sounds stay those of %3.</source>
        <translation>%1 não é um banco de sons que possa ser tocado (%2). Os sons continuam sendo os de %3.</translation>
    </message>
    <message>
        <source>no bank</source>
        <translation>nenhum banco</translation>
    </message>
    <message>
        <source>&amp;Automatic (a MiniLab or KeyLab first, else any keyboard)</source>
        <translation>&amp;Automático (primeiro um MiniLab ou KeyLab, senão qualquer teclado)</translation>
    </message>
    <message>
        <source>%1 plays the sounds. It has no display: the sound and the controls are shown here.</source>
        <translation>%1 toca os sons. Ele não tem visor: o som e os controles são mostrados aqui.</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Som</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Execução</translation>
    </message>
    <message>
        <source>Sound &amp;output...</source>
        <translation>Saída de s&amp;om...</translation>
    </message>
    <message>
        <source>Loading the sound bank %1...</source>
        <translation>Carregando o banco de sons %1...</translation>
    </message>
    <message>
        <source>Main encoder: turn to change the sound, press for the next family. Pads: drums. Faders: volume, reverb, chorus, drums. Knobs 1 and 2: volume and pan of the keys; knobs 3 to 8: their cutoff, resonance, attack, release, reverb and chorus. Record starts a loop and, while it plays, adds a layer; Play plays it; Stop stops it (twice clears it); Loop plays it round and round or once; Tap tempo sets the tempo of saved files. Everything you play is kept: File, Save last take.</source>
        <translation>Encoder principal: gire para mudar o som, pressione para ir à próxima família. Pads: bateria. Faders: volume, reverberação, chorus, bateria. Knobs 1 e 2: volume e pan do teclado; knobs 3 a 8: seu corte do filtro, ressonância, ataque, liberação, reverberação e chorus. Gravar inicia um loop e, enquanto ele toca, adiciona uma camada; Reproduzir o toca; Parar o interrompe (duas vezes o apaga); Loop o repete sem parar ou uma vez só; Tap tempo define o tempo dos arquivos salvos. Tudo o que você toca fica guardado: Arquivo, Salvar última gravação.</translation>
    </message>
</context>
<context>
    <name>OutputSettingsDialog</name>
    <message>
        <source>Requested: %1 ms.</source>
        <translation>Solicitada: %1 ms.</translation>
    </message>
    <message>
        <source>Obtained now: the sound output is not running.</source>
        <translation>Obtida agora: a saída de som não está funcionando.</translation>
    </message>
    <message>
        <source>%1 frames: cannot be opened (%2).</source>
        <translation>%1 quadros: não pode ser aberto (%2).</translation>
    </message>
    <message>
        <source>holds</source>
        <translation>aguenta</translation>
    </message>
    <message>
        <source>does not hold</source>
        <translation>não aguenta</translation>
    </message>
    <message>
        <source>%1 frames: %2 of %3 buffers missing and %4 late with 16 voices, %5 missing and %6 late with a bare stream; %7.</source>
        <translation>%1 quadros: %2 de %3 buffers faltando e %4 atrasados com 16 vozes, %5 faltando e %6 atrasados com um fluxo vazio; %7.</translation>
    </message>
    <message>
        <source>The lowest safe period here is %1 frames: press OK to use it.</source>
        <translation>O menor período seguro aqui é de %1 quadros: pressione OK para usá-lo.</translation>
    </message>
    <message>
        <source>No period held: keep the current one.</source>
        <translation>Nenhum período aguentou: mantenha o atual.</translation>
    </message>
    <message>
        <source>Playing each period with 16 voices and with a bare stream; this takes up to a minute and the keyboard is silent meanwhile...</source>
        <translation>Tocando cada período com 16 vozes e com um fluxo vazio; isso leva até um minuto e o teclado fica mudo enquanto isso...</translation>
    </message>
    <message>
        <source>Automatic (PulseAudio or PipeWire, else ALSA)</source>
        <translation>Automático (PulseAudio ou PipeWire, senão ALSA)</translation>
    </message>
    <message>
        <source>PulseAudio (also PipeWire&apos;s PulseAudio service)</source>
        <translation>PulseAudio (também o serviço PulseAudio do PipeWire)</translation>
    </message>
    <message>
        <source>ALSA, straight to the sound card</source>
        <translation>ALSA, direto para a placa de som</translation>
    </message>
    <message>
        <source>Default output (follows the system&apos;s choice)</source>
        <translation>Saída padrão (segue a escolha do sistema)</translation>
    </message>
    <message>
        <source>Sound output</source>
        <translation>Saída de som</translation>
    </message>
    <message>
        <source>&amp;Sound system:</source>
        <translation>&amp;Sistema de som:</translation>
    </message>
    <message>
        <source>&amp;Device:</source>
        <translation>&amp;Dispositivo:</translation>
    </message>
    <message>
        <source>Sample &amp;rate:</source>
        <translation>&amp;Taxa de amostragem:</translation>
    </message>
    <message>
        <source>&amp;Period (frames):</source>
        <translation>&amp;Período (quadros):</translation>
    </message>
    <message>
        <source>Number of p&amp;eriods:</source>
        <translation>&amp;Número de períodos:</translation>
    </message>
    <message>
        <source>S&amp;teady timing (every note exactly one period after the key)</source>
        <translation>&amp;Tempo estável (cada nota exatamente um período após a tecla)</translation>
    </message>
    <message>
        <source>&amp;Find the lowest safe latency</source>
        <translation>&amp;Encontrar a menor latência segura</translation>
    </message>
    <message>
        <source>The device&apos;s own</source>
        <translation>A do dispositivo</translation>
    </message>
    <message>
        <source>Obtained now, at %1 x %2 frames: %3 ms (as the sound server or device reports it).</source>
        <translation>Obtida agora, com %1 x %2 quadros: %3 ms (conforme informado pelo servidor de som ou dispositivo).</translation>
    </message>
</context>
<context>
    <name>PlayingPanel</name>
    <message>
        <source>Linear</source>
        <translation>Proporcional</translation>
    </message>
    <message>
        <source>Soft</source>
        <translation>Suave</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>Dura</translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation>Fixa</translation>
    </message>
    <message>
        <source>Calibrated</source>
        <translation>Calibrada</translation>
    </message>
    <message>
        <source>One sound</source>
        <translation>Um som</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>Divisão</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>Camadas</translation>
    </message>
    <message>
        <source>Transpose</source>
        <translation>Transpor</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Teclas</translation>
    </message>
    <message>
        <source>Split key</source>
        <translation>Tecla de divisão</translation>
    </message>
    <message>
        <source>Keys touch</source>
        <translation>Toque teclas</translation>
    </message>
    <message>
        <source>Pads touch</source>
        <translation>Toque pads</translation>
    </message>
    <message>
        <source>Encoder</source>
        <translation>Codificador</translation>
    </message>
    <message>
        <source>Press the key that starts the upper part.</source>
        <translation>Pressione a tecla onde começa a parte de cima.</translation>
    </message>
    <message>
        <source>Calibration: strike softly (%1 to go).</source>
        <translation>Calibração: toque suave (faltam %1).</translation>
    </message>
    <message>
        <source>Calibration: now strike hard (%1 to go).</source>
        <translation>Calibração: agora toque forte (faltam %1).</translation>
    </message>
    <message>
        <source>Calibrated: soft strikes now play softly, hard ones reach the top.</source>
        <translation>Calibrado: toques suaves soam suaves e os fortes chegam ao máximo.</translation>
    </message>
    <message>
        <source>Split key: %1 (press to set)</source>
        <translation>Tecla de divisão: %1 (clique para escolher)</translation>
    </message>
    <message>
        <source>Touch</source>
        <translation>Toque</translation>
    </message>
    <message>
        <source> semitones</source>
        <translation> semitons</translation>
    </message>
    <message>
        <source>Volume of the second sound</source>
        <translation>Volume do segundo som</translation>
    </message>
    <message>
        <source>Velocity of every strike with Fixed</source>
        <translation>Velocidade de cada toque com Fixa</translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation>Calibrar</translation>
    </message>
    <message>
        <source>Strike softly a few times, then hard: the curve is fitted to your touch</source>
        <translation>Toque suave algumas vezes e depois forte: a curva se ajusta ao seu toque</translation>
    </message>
    <message>
        <source>Transpose:</source>
        <translation>Transpor:</translation>
    </message>
    <message>
        <source>Sounds:</source>
        <translation>Sons:</translation>
    </message>
    <message>
        <source>Second sound:</source>
        <translation>Segundo som:</translation>
    </message>
    <message>
        <source>Pads:</source>
        <translation>Pads de bateria:</translation>
    </message>
    <message>
        <source>Keys:</source>
        <translation>Teclas:</translation>
    </message>
</context>
<context>
    <name>SoundPanel</name>
    <message>
        <source>Pianos</source>
        <translation>Pianos</translation>
    </message>
    <message>
        <source>Chromatic percussion</source>
        <translation>Percussão cromática</translation>
    </message>
    <message>
        <source>Organs</source>
        <translation>Órgãos</translation>
    </message>
    <message>
        <source>Guitars</source>
        <translation>Guitarras</translation>
    </message>
    <message>
        <source>Basses</source>
        <translation>Baixos</translation>
    </message>
    <message>
        <source>Strings</source>
        <translation>Cordas</translation>
    </message>
    <message>
        <source>Ensembles</source>
        <translation>Conjuntos</translation>
    </message>
    <message>
        <source>Brass</source>
        <translation>Metais</translation>
    </message>
    <message>
        <source>Reeds</source>
        <translation>Palhetas</translation>
    </message>
    <message>
        <source>Pipes and flutes</source>
        <translation>Flautas</translation>
    </message>
    <message>
        <source>Synth leads</source>
        <translation>Synth lead</translation>
    </message>
    <message>
        <source>Synth pads</source>
        <translation>Synth pad</translation>
    </message>
    <message>
        <source>Synth effects</source>
        <translation>Efeitos synth</translation>
    </message>
    <message>
        <source>World</source>
        <translation>Étnicos</translation>
    </message>
    <message>
        <source>Percussion</source>
        <translation>Percussão</translation>
    </message>
    <message>
        <source>Sound effects</source>
        <translation>Efeitos</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Reverb</source>
        <translation>Reverberação</translation>
    </message>
    <message>
        <source>Chorus</source>
        <translation>Chorus</translation>
    </message>
    <message>
        <source>Drums</source>
        <translation>Bateria</translation>
    </message>
    <message>
        <source>Keys volume</source>
        <translation>Volume teclado</translation>
    </message>
    <message>
        <source>Keys pan</source>
        <translation>Pan teclado</translation>
    </message>
    <message>
        <source>Kick 2</source>
        <translation>Bumbo 2</translation>
    </message>
    <message>
        <source>Kick</source>
        <translation>Bumbo</translation>
    </message>
    <message>
        <source>Side stick</source>
        <translation>Aro</translation>
    </message>
    <message>
        <source>Snare</source>
        <translation>Caixa</translation>
    </message>
    <message>
        <source>Hand clap</source>
        <translation>Palmas</translation>
    </message>
    <message>
        <source>Snare 2</source>
        <translation>Caixa 2</translation>
    </message>
    <message>
        <source>Low floor tom</source>
        <translation>Surdo grave</translation>
    </message>
    <message>
        <source>Closed hi-hat</source>
        <translation>Chimbal fechado</translation>
    </message>
    <message>
        <source>High floor tom</source>
        <translation>Surdo agudo</translation>
    </message>
    <message>
        <source>Pedal hi-hat</source>
        <translation>Chimbal pedal</translation>
    </message>
    <message>
        <source>Low tom</source>
        <translation>Tom grave</translation>
    </message>
    <message>
        <source>Open hi-hat</source>
        <translation>Chimbal aberto</translation>
    </message>
    <message>
        <source>Low-mid tom</source>
        <translation>Tom médio grave</translation>
    </message>
    <message>
        <source>High-mid tom</source>
        <translation>Tom médio agudo</translation>
    </message>
    <message>
        <source>Crash cymbal</source>
        <translation>Prato crash</translation>
    </message>
    <message>
        <source>High tom</source>
        <translation>Tom agudo</translation>
    </message>
    <message>
        <source>Ride cymbal</source>
        <translation>Prato ride</translation>
    </message>
    <message>
        <source>Chinese cymbal</source>
        <translation>Prato china</translation>
    </message>
    <message>
        <source>Ride bell</source>
        <translation>Cúpula do ride</translation>
    </message>
    <message>
        <source>Tambourine</source>
        <translation>Pandeirola</translation>
    </message>
    <message>
        <source>Splash cymbal</source>
        <translation>Prato splash</translation>
    </message>
    <message>
        <source>Cowbell</source>
        <translation>Campana</translation>
    </message>
    <message>
        <source>Crash cymbal 2</source>
        <translation>Prato crash 2</translation>
    </message>
    <message>
        <source>%1 - sound %2 of %3</source>
        <translation>%1 - som %2 de %3</translation>
    </message>
    <message>
        <source>Sound: starting...</source>
        <translation>Áudio: iniciando...</translation>
    </message>
    <message>
        <source>No sound bank found: reinstall Kalimbrosia (or set the KALIMBROSIA_SOUNDS variable to a folder of .sf2 files).</source>
        <translation>Nenhum banco de sons encontrado: reinstale o Kalimbrosia (ou defina a variável KALIMBROSIA_SOUNDS com uma pasta de arquivos .sf2).</translation>
    </message>
    <message>
        <source>The sound bank %1 cannot be read: %2</source>
        <translation>Não foi possível ler o banco de sons %1: %2</translation>
    </message>
    <message>
        <source>No sound output found: plug in headphones or speakers. Kalimbrosia tries again every few seconds.</source>
        <translation>Nenhuma saída de áudio encontrada: conecte fones de ouvido ou caixas de som. O Kalimbrosia tenta de novo a cada poucos segundos.</translation>
    </message>
    <message>
        <source>The sound output cannot be used (%1). Close the programs that may hold it; Kalimbrosia tries again every few seconds.</source>
        <translation>A saída de áudio não pode ser usada (%1). Feche os programas que possam estar ocupando a saída; o Kalimbrosia tenta de novo a cada poucos segundos.</translation>
    </message>
    <message>
        <source>Sound: %1 (%2), %3 kHz, latency about %4 ms.</source>
        <translation>Áudio: %1 (%2), %3 kHz, latência de cerca de %4 ms.</translation>
    </message>
    <message>
        <source>No sound</source>
        <translation>Nenhum som</translation>
    </message>
    <message>
        <source>Sound of the keys</source>
        <translation>Som do teclado</translation>
    </message>
    <message>
        <source>Drums and mix</source>
        <translation>Bateria e mixagem</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>Previous sound (main encoder of the MiniLab turned left)</source>
        <translation>Som anterior (encoder principal do MiniLab girado para a esquerda)</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Próximo</translation>
    </message>
    <message>
        <source>Next sound (main encoder of the MiniLab turned right)</source>
        <translation>Próximo som (encoder principal do MiniLab girado para a direita)</translation>
    </message>
    <message>
        <source>Next family</source>
        <translation>Próxima família</translation>
    </message>
    <message>
        <source>First sound of the next family (main encoder of the MiniLab pressed)</source>
        <translation>Primeiro som da próxima família (encoder principal do MiniLab pressionado)</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>Sons</translation>
    </message>
    <message>
        <source>Drum kit of the &amp;pads:</source>
        <translation>Kit de bateria dos &amp;pads:</translation>
    </message>
    <message>
        <source>Fader %1 of the MiniLab</source>
        <translation>Fader %1 do MiniLab</translation>
    </message>
    <message>
        <source>Chrom. perc.</source>
        <translation>Perc. crom.</translation>
    </message>
    <message>
        <source>Flutes</source>
        <translation>Flautas</translation>
    </message>
    <message>
        <source>Synth FX</source>
        <translation>FX synth</translation>
    </message>
    <message>
        <source>Sound FX</source>
        <translation>Efeitos</translation>
    </message>
    <message>
        <source>Cutoff</source>
        <translation>Corte</translation>
    </message>
    <message>
        <source>Resonance</source>
        <translation>Ressonância</translation>
    </message>
    <message>
        <source>Attack</source>
        <translation>Ataque</translation>
    </message>
    <message>
        <source>Release</source>
        <translation>Liberação</translation>
    </message>
    <message>
        <source>Keys reverb</source>
        <translation>Reverb teclas</translation>
    </message>
    <message>
        <source>Keys chorus</source>
        <translation>Chorus teclas</translation>
    </message>
    <message>
        <source>Second volume</source>
        <translation>Volume 2º som</translation>
    </message>
    <message>
        <source>Favourites</source>
        <translation>Favoritos</translation>
    </message>
    <message>
        <source>Star this sound: the favourites come first in the list, and the main encoder&apos;s press reaches them after the last family</source>
        <translation>Marcar este som: os favoritos vêm primeiro na lista, e o toque no encoder principal chega a eles depois da última família</translation>
    </message>
    <message>
        <source>Favourite</source>
        <translation>Favorito</translation>
    </message>
    <message>
        <source>The chosen output %1 is not there: playing on the default output.</source>
        <translation>A saída escolhida %1 não está presente: tocando na saída padrão.</translation>
    </message>
    <message>
        <source>Sound output...</source>
        <translation>Saída de som...</translation>
    </message>
    <message>
        <source>Sound system, device and latency</source>
        <translation>Sistema de som, dispositivo e latência</translation>
    </message>
</context>
<context>
    <name>SurfaceView</name>
    <message>
        <source>MiniLab 3 view</source>
        <translation>Visualização do MiniLab 3</translation>
    </message>
    <message>
        <source>Shows the knobs, faders, pads and keys of the MiniLab 3 as you play them.</source>
        <translation>Mostra os knobs, faders, pads e teclas do MiniLab 3 enquanto você toca.</translation>
    </message>
    <message>
        <source>Sustain</source>
        <translation>Sustain</translation>
    </message>
    <message>
        <source>Pads - bank A (1-8)</source>
        <translation>Pads - banco A (1-8)</translation>
    </message>
    <message>
        <source>Pads - bank B (9-16)</source>
        <translation>Pads - banco B (9-16)</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>Pitch</translation>
    </message>
    <message>
        <source>Mod</source>
        <translation>Mod</translation>
    </message>
    <message>
        <source>Plug in your MiniLab 3</source>
        <translation>Conecte seu MiniLab 3</translation>
    </message>
    <message>
        <source>Recording a loop: %1 s</source>
        <translation>Gravando um loop: %1 s</translation>
    </message>
    <message>
        <source>Adding a layer: %1 s</source>
        <translation>Adicionando uma camada: %1 s</translation>
    </message>
    <message>
        <source>Loop of %1 s, playing</source>
        <translation>Loop de %1 s tocando</translation>
    </message>
    <message>
        <source>Loop of %1 s, playing once</source>
        <translation>Loop de %1 s, uma vez</translation>
    </message>
    <message>
        <source>Loop of %1 s, stopped</source>
        <translation>Loop de %1 s, parado</translation>
    </message>
    <message>
        <source>Looper: press Record</source>
        <translation>Looper: aperte Gravar</translation>
    </message>
    <message>
        <source>Counting in one bar</source>
        <translation>Contagem de um compasso</translation>
    </message>
    <message>
        <source>Transpose %1</source>
        <translation>Transposição %1</translation>
    </message>
</context>
<context>
    <name>Updater</name>
    <message>
        <source>%1 bytes received out of %2</source>
        <translation>%1 bytes recebidos de %2</translation>
    </message>
    <message>
        <source>the SHA-256 checksum does not match the release</source>
        <translation>a soma de verificação SHA-256 não corresponde à da versão publicada</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Atualizações</translation>
    </message>
    <message>
        <source>Could not check for updates: %1</source>
        <translation>Não foi possível procurar atualizações: %1</translation>
    </message>
    <message>
        <source>%1 is not a secure (HTTPS) address.</source>
        <translation>%1 não é um endereço seguro (HTTPS).</translation>
    </message>
    <message>
        <source>no version has been published yet.</source>
        <translation>nenhuma versão foi publicada ainda.</translation>
    </message>
    <message>
        <source>The server&apos;s answer could not be read: %1</source>
        <translation>Não foi possível ler a resposta do servidor: %1</translation>
    </message>
    <message>
        <source>Kalimbrosia is up to date (version %1).</source>
        <translation>O Kalimbrosia está atualizado (versão %1).</translation>
    </message>
    <message>
        <source>Update available</source>
        <translation>Atualização disponível</translation>
    </message>
    <message>
        <source>&lt;b&gt;Kalimbrosia %1&lt;/b&gt; is available.&lt;br&gt;You have version %2.</source>
        <translation>&lt;b&gt;Kalimbrosia %1&lt;/b&gt; está disponível.&lt;br&gt;Você tem a versão %2.</translation>
    </message>
    <message>
        <source>What&apos;s new:</source>
        <translation>Novidades:</translation>
    </message>
    <message>
        <source>Install now? Kalimbrosia will close and start again.</source>
        <translation>Instalar agora? O Kalimbrosia será fechado e iniciado novamente.</translation>
    </message>
    <message>
        <source>Open the download page?</source>
        <translation>Abrir a página de download?</translation>
    </message>
    <message>
        <source>Skip this version (do not offer it again at start-up)</source>
        <translation>Pular esta versão (não oferecer de novo ao iniciar)</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Instalar</translation>
    </message>
    <message>
        <source>Open the page</source>
        <translation>Abrir a página</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Mais tarde</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Atualização</translation>
    </message>
    <message>
        <source>The folder of Kalimbrosia (%1) cannot be written to: download the new version from the page that will open.</source>
        <translation>Não é possível gravar na pasta do Kalimbrosia (%1): baixe a nova versão pela página que será aberta.</translation>
    </message>
    <message>
        <source>Downloading Kalimbrosia %1...</source>
        <translation>Baixando o Kalimbrosia %1...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>Não foi possível gravar %1: %2</translation>
    </message>
    <message>
        <source>Incomplete download (%1). Nothing was changed.</source>
        <translation>Download incompleto (%1). Nada foi alterado.</translation>
    </message>
    <message>
        <source>The download could not be saved.</source>
        <translation>Não foi possível salvar o download.</translation>
    </message>
    <message>
        <source>Could not rename the downloaded file to %1.</source>
        <translation>Não foi possível renomear o arquivo baixado para %1.</translation>
    </message>
    <message>
        <source>Installation postponed. The file is ready: %1</source>
        <translation>Instalação adiada. O arquivo está pronto: %1</translation>
    </message>
    <message>
        <source>New version downloaded but it could not be started: %1</source>
        <translation>Nova versão baixada, mas não foi possível iniciá-la: %1</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>o disco está cheio</translation>
    </message>
    <message>
        <source>the connection ended before the answer</source>
        <translation>a conexão terminou antes do fim da resposta</translation>
    </message>
    <message>
        <source>the server answered %1 %2</source>
        <translation>o servidor respondeu %1 %2</translation>
    </message>
    <message>
        <source>the server sent nothing for %1 seconds</source>
        <translation>o servidor não enviou nada por %1 segundos</translation>
    </message>
    <message>
        <source>the server took longer than %1 seconds</source>
        <translation>o servidor demorou mais de %1 segundos</translation>
    </message>
    <message>
        <source>the server&apos;s header is too long</source>
        <translation>o cabeçalho da resposta do servidor é longo demais</translation>
    </message>
    <message>
        <source>the server&apos;s answer is not a readable HTTP answer</source>
        <translation>a resposta do servidor não é uma resposta HTTP legível</translation>
    </message>
    <message>
        <source>the server sends more than %1</source>
        <translation>o servidor envia mais de %1</translation>
    </message>
    <message>
        <source>the server sends on to an address that is not HTTPS</source>
        <translation>o servidor redireciona para um endereço que não é HTTPS</translation>
    </message>
    <message>
        <source>the server sends on too many times</source>
        <translation>o servidor redireciona vezes demais</translation>
    </message>
    <message>
        <source>A check for updates is already running. Its result will be shown when it ends, within a minute at the latest.</source>
        <translation>Já há uma busca por atualizações em andamento. O resultado será mostrado quando ela terminar, em no máximo um minuto.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Kalimbrosia %1&lt;/b&gt; (%3) is available.&lt;br&gt;You have version %2.</source>
        <translation>&lt;b&gt;Kalimbrosia %1&lt;/b&gt; (%3) está disponível.&lt;br&gt;Você tem a versão %2.</translation>
    </message>
    <message>
        <source>There is not enough free space in %1 for the new version: it needs %2 and %3 are free. Nothing was changed.</source>
        <translation>Não há espaço livre suficiente em %1 para a nova versão: ela precisa de %2 e há %3 livres. Nada foi alterado.</translation>
    </message>
    <message>
        <source>The disk is full: the new version could not be saved in %1. Nothing was changed.</source>
        <translation>O disco está cheio: não foi possível salvar a nova versão em %1. Nada foi alterado.</translation>
    </message>
</context>
</TS>
