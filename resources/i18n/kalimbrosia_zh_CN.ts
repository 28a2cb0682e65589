<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>DiagnosticDialog</name>
    <message>
        <source>MIDI diagnostic</source>
        <translation>MIDI 诊断</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Stops adding messages to the list (the keyboard keeps working).</source>
        <translation>停止向列表添加消息（键盘照常工作）。</translation>
    </message>
    <message>
        <source>Ask the keyboard who it is</source>
        <translation>询问键盘身份</translation>
    </message>
    <message>
        <source>Sends the MIDI identity request: the answer shows the model and the firmware version.</source>
        <translation>发送 MIDI 身份请求：回复中会显示型号和固件版本。</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>Copy all</source>
        <translation>全部复制</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>保存...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Save the MIDI diagnostic</source>
        <translation>保存 MIDI 诊断</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>文本文件 (*.txt)</translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <translation>已保存到 %1</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>无法写入 %1：%2</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Play</source>
        <translation>播放</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>录音</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>循环</translation>
    </message>
    <message>
        <source>Tap tempo</source>
        <translation>敲击定速</translation>
    </message>
    <message>
        <source>Ready to play</source>
        <translation>准备就绪</translation>
    </message>
    <message>
        <source>No sound output</source>
        <translation>无音频输出</translation>
    </message>
    <message>
        <source>Pads</source>
        <translation>打击垫</translation>
    </message>
    <message>
        <source>No sounds</source>
        <translation>没有音色</translation>
    </message>
    <message>
        <source>Fader %1</source>
        <translation>推子 %1</translation>
    </message>
    <message>
        <source>Knob %1</source>
        <translation>旋钮 %1</translation>
    </message>
    <message>
        <source>Reconnect</source>
        <translation>重新连接</translation>
    </message>
    <message>
        <source>Closes the connection to the keyboard and searches for it again.</source>
        <translation>断开与键盘的连接，然后重新查找它。</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>退出(&amp;Q)</translation>
    </message>
    <message>
        <source>&amp;Keyboard</source>
        <translation>键盘(&amp;K)</translation>
    </message>
    <message>
        <source>&amp;Reconnect</source>
        <translation>重新连接(&amp;R)</translation>
    </message>
    <message>
        <source>MIDI &amp;diagnostic...</source>
        <translation>MIDI 诊断(&amp;D)...</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>语言(&amp;L)</translation>
    </message>
    <message>
        <source>Automatic (language of the system)</source>
        <translation>自动（系统语言）</translation>
    </message>
    <message>
        <source>Help translate Kalimbrosia...</source>
        <translation>帮助翻译 Kalimbrosia...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>Check for &amp;updates...</source>
        <translation>检查更新(&amp;U)...</translation>
    </message>
    <message>
        <source>Check for updates at start-up</source>
        <translation>启动时检查更新</translation>
    </message>
    <message>
        <source>&amp;Report a problem...</source>
        <translation>报告问题(&amp;R)...</translation>
    </message>
    <message>
        <source>&amp;About Kalimbrosia</source>
        <translation>关于 Kalimbrosia(&amp;A)</translation>
    </message>
    <message>
        <source>none found</source>
        <translation>未找到</translation>
    </message>
    <message>
        <source>About Kalimbrosia</source>
        <translation>关于 Kalimbrosia</translation>
    </message>
    <message>
        <source>Turns an Arturia MiniLab 3 into an instrument of its own: play General MIDI sounds and drums, without a DAW.</source>
        <translation>让 Arturia MiniLab 3 成为一件独立的乐器：无需 DAW，即可演奏 General MIDI 音色和鼓。</translation>
    </message>
    <message>
        <source>Made with Qt (The Qt Company and contributors), FluidSynth (Peter Hanappe, Josh Green, Tom Moebert and contributors), RtMidi and RtAudio (Gary P. Scavone and contributors).</source>
        <translation>本程序使用 Qt（The Qt Company 及贡献者）、FluidSynth（Peter Hanappe、Josh Green、Tom Moebert 及贡献者）、RtMidi 和 RtAudio（Gary P. Scavone 及贡献者）制作。</translation>
    </message>
    <message>
        <source>The sounds come from a SoundFont bank: FluidR3_GM by Frank Wen, TimGM6mb by Tim Brechbill or GeneralUser GS by S. Christian Collins, whichever is installed. Bank in use: %1</source>
        <translation>音色来自 SoundFont 音色库：Frank Wen 的 FluidR3_GM、Tim Brechbill 的 TimGM6mb 或 S. Christian Collins 的 GeneralUser GS，以已安装的为准。当前音色库：%1</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>The keyboard seems to be used by another program: close the other music software (Analog Lab, your DAW...) then click Reconnect.</source>
        <translation>键盘似乎正被其他程序占用：请关闭其他音乐软件（Analog Lab、你的 DAW 等），然后点击“重新连接”。</translation>
    </message>
    <message>
        <source>No MIDI system is available on this computer.</source>
        <translation>这台电脑上没有可用的 MIDI 系统。</translation>
    </message>
    <message>
        <source>Looking for your MiniLab 3... Plug it in with its USB cable.</source>
        <translation>正在查找你的 MiniLab 3...请用 USB 线连接它。</translation>
    </message>
    <message>
        <source>Your %1 is not in DAW mode: press Shift + Pad 3 until its display shows DAW.</source>
        <translation>你的 %1 不在 DAW 模式：请按 Shift + Pad 3，直到其屏幕显示 DAW。</translation>
    </message>
    <message>
        <source>%1 connected.</source>
        <translation>%1 已连接。</translation>
    </message>
    <message>
        <source>Firmware %1.</source>
        <translation>固件 %1。</translation>
    </message>
    <message>
        <source>Its display and lights cannot be reached (no MIDI output).</source>
        <translation>无法控制其屏幕和灯光（没有 MIDI 输出）。</translation>
    </message>
    <message>
        <source>MIDI problem: %1</source>
        <translation>MIDI 问题：%1</translation>
    </message>
    <message>
        <source>Rec %1 s</source>
        <translation>录音 %1 秒</translation>
    </message>
    <message>
        <source>Overdub %1 s</source>
        <translation>叠录 %1 秒</translation>
    </message>
    <message>
        <source>Playing, looped</source>
        <translation>循环播放中</translation>
    </message>
    <message>
        <source>Playing once</source>
        <translation>播放一次</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>已停止</translation>
    </message>
    <message>
        <source>Loop: repeat</source>
        <translation>循环：重复</translation>
    </message>
    <message>
        <source>Loop: play once</source>
        <translation>循环：播放一次</translation>
    </message>
    <message>
        <source>Tap again</source>
        <translation>再敲一次</translation>
    </message>
    <message>
        <source>%1 BPM</source>
        <translation>%1 拍/分</translation>
    </message>
    <message>
        <source>Loop cleared</source>
        <translation>循环已清除</translation>
    </message>
    <message>
        <source>No loop yet</source>
        <translation>还没有循环</translation>
    </message>
    <message>
        <source>&amp;Save last take...</source>
        <translation>保存最后一段演奏(&amp;S)...</translation>
    </message>
    <message>
        <source>Save &amp;everything played...</source>
        <translation>保存全部演奏(&amp;E)...</translation>
    </message>
    <message>
        <source>L&amp;ooper</source>
        <translation>循环录音(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Record</source>
        <translation>录音(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>播放(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>停止(&amp;S)</translation>
    </message>
    <message>
        <source>Play round and round (&amp;Loop)</source>
        <translation>循环播放(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Tap tempo</source>
        <translation>敲击定速(&amp;T)</translation>
    </message>
    <message>
        <source>Nothing has been played yet.</source>
        <translation>还没有演奏任何内容。</translation>
    </message>
    <message>
        <source>Save last take</source>
        <translation>保存最后一段演奏</translation>
    </message>
    <message>
        <source>Save everything played</source>
        <translation>保存全部演奏</translation>
    </message>
    <message>
        <source>MIDI files (*.mid)</source>
        <translation>MIDI 文件 (*.mid)</translation>
    </message>
    <message>
        <source>The file could not be saved: %1</source>
        <translation>无法保存文件：%1</translation>
    </message>
    <message>
        <source>Pad %1, vel. %2</source>
        <translation>打击垫 %1，力度 %2</translation>
    </message>
    <message>
        <source>Bank A: basics</source>
        <translation>A 组：基础鼓组</translation>
    </message>
    <message>
        <source>Bank B: extras</source>
        <translation>B 组：扩展鼓组</translation>
    </message>
    <message>
        <source>The file is too large for a loop.</source>
        <translation>文件太大，无法作为循环。</translation>
    </message>
    <message>
        <source>This is not a MIDI file.</source>
        <translation>这不是 MIDI 文件。</translation>
    </message>
    <message>
        <source>Only MIDI files of format 0 or 1 can be read.</source>
        <translation>只能读取格式 0 或 1 的 MIDI 文件。</translation>
    </message>
    <message>
        <source>The MIDI file is cut short.</source>
        <translation>MIDI 文件不完整。</translation>
    </message>
    <message>
        <source>The MIDI file is damaged.</source>
        <translation>MIDI 文件已损坏。</translation>
    </message>
    <message>
        <source>The MIDI file holds no track.</source>
        <translation>MIDI 文件中没有音轨。</translation>
    </message>
    <message>
        <source>The MIDI file is too short for a loop.</source>
        <translation>MIDI 文件太短，无法作为循环。</translation>
    </message>
    <message>
        <source>The MIDI file plays no notes.</source>
        <translation>MIDI 文件中没有音符。</translation>
    </message>
    <message>
        <source>Count-in</source>
        <translation>预备拍</translation>
    </message>
    <message>
        <source>Nothing to undo</source>
        <translation>没有可撤销的</translation>
    </message>
    <message>
        <source>Layer undone</source>
        <translation>已撤销一层</translation>
    </message>
    <message>
        <source>Nothing to redo</source>
        <translation>没有可重做的</translation>
    </message>
    <message>
        <source>Layer redone</source>
        <translation>已重做一层</translation>
    </message>
    <message>
        <source>Click: off</source>
        <translation>节拍器：关</translation>
    </message>
    <message>
        <source>Click: on</source>
        <translation>节拍器：开</translation>
    </message>
    <message>
        <source>Count-in: off</source>
        <translation>预备拍：关</translation>
    </message>
    <message>
        <source>Count-in: on</source>
        <translation>预备拍：开</translation>
    </message>
    <message>
        <source>Save the loop</source>
        <translation>保存循环</translation>
    </message>
    <message>
        <source>There is no loop yet.</source>
        <translation>还没有循环。</translation>
    </message>
    <message>
        <source>Load a loop</source>
        <translation>载入循环</translation>
    </message>
    <message>
        <source>MIDI files (*.mid *.midi)</source>
        <translation>MIDI 文件 (*.mid *.midi)</translation>
    </message>
    <message>
        <source>The loop could not be loaded: %1</source>
        <translation>无法载入循环：%1</translation>
    </message>
    <message>
        <source>Sa&amp;ve the loop as a MIDI file...</source>
        <translation>将循环保存为 MIDI 文件(&amp;V)...</translation>
    </message>
    <message>
        <source>Load a loop from a MIDI &amp;file...</source>
        <translation>从 MIDI 文件载入循环(&amp;F)...</translation>
    </message>
    <message>
        <source>&amp;Undo last layer</source>
        <translation>撤销最后一层(&amp;U)</translation>
    </message>
    <message>
        <source>Re&amp;do layer</source>
        <translation>重做一层(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Click at the tempo</source>
        <translation>按速度打拍(&amp;C)</translation>
    </message>
    <message>
        <source>Count &amp;in a bar before recording</source>
        <translation>录音前预备一小节(&amp;I)</translation>
    </message>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation>%1 已存在。要替换吗？</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>替换(&amp;R)</translation>
    </message>
    <message>
        <source>Take not saved</source>
        <translation>录音未保存</translation>
    </message>
    <message>
        <source>Open a sound bank</source>
        <translation>打开音色库</translation>
    </message>
    <message>
        <source>SoundFont banks (*.sf2 *.sf3)</source>
        <translation>SoundFont 音色库 (*.sf2 *.sf3)</translation>
    </message>
    <message>
        <source>&amp;Open sound bank...</source>
        <translation>打开音色库(&amp;O)...</translation>
    </message>
    <message>
        <source>Recent sound &amp;banks</source>
        <translation>最近的音色库(&amp;B)</translation>
    </message>
    <message>
        <source>%1 is not a sound bank that can be played (%2). The sounds stay those of %3.</source>
        <translation>%1 不是可以演奏的音色库（%2）。音色仍为 %3 的音色。</translation>
    </message>
    <message>
        <source>no bank</source>
        <translation>无音色库</translation>
    </message>
    <message>
        <source>&amp;Automatic (a MiniLab or KeyLab first, else any keyboard)</source>
        <translation>自动（优先 MiniLab 或 KeyLab，否则任意键盘）(&amp;A)</translation>
    </message>
    <message>
        <source>%1 plays the sounds. It has no display: the sound and the controls are shown here.</source>
        <translation>%1 演奏音色。它没有显示屏：音色和控件显示在这里。</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>音色</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>演奏</translation>
    </message>
    <message>
        <source>Sound &amp;output...</source>
        <translation>声音输出(&amp;O)...</translation>
    </message>
    <message>
        <source>Loading the sound bank %1...</source>
        <translation>正在加载音色库 %1...</translation>
    </message>
    <message>
        <source>Main encoder: turn to change the sound, press for the next family. Pads: drums. Faders: volume, reverb, chorus, drums. Knobs 1 and 2: volume and pan of the keys; knobs 3 to 8: their cutoff, resonance, attack, release, reverb and chorus. Record starts a loop and, while it plays, adds a layer; Play plays it; Stop stops it (twice clears it); Loop plays it round and round or once; Tap tempo sets the tempo of saved files. Everything you play is kept: File, Save last take.</source>
        <translation>主编码器：旋转可切换音色，按下可跳到下一个类别。打击垫：鼓。推子：音量、混响、合唱、鼓。旋钮 1 和 2：琴键的音量和声像。旋钮 3 至 8：琴键的截止频率、共振、起音、释音、混响和合唱。录音键开始录制循环，播放时再按可叠加一层；播放键播放循环；停止键停止（连按两次清除）；循环键在循环播放和只播放一次之间切换；敲击定速设定保存文件的速度。你演奏的一切都会保留：文件 &gt; 保存最后一段演奏。</translation>
    </message>
</context>
<context>
    <name>OutputSettingsDialog</name>
    <message>
        <source>Requested: %1 ms.</source>
        <translation>请求：%1 毫秒。</translation>
    </message>
    <message>
        <source>Obtained now: the sound output is not running.</source>
        <translation>当前实际：声音输出未在运行。</translation>
    </message>
    <message>
        <source>%1 frames: cannot be opened (%2).</source>
        <translation>%1 帧：无法打开（%2）。</translation>
    </message>
    <message>
        <source>holds</source>
        <translation>稳定</translation>
    </message>
    <message>
        <source>does not hold</source>
        <translation>不稳定</translation>
    </message>
    <message>
        <source>%1 frames: %2 of %3 buffers missing and %4 late with 16 voices, %5 missing and %6 late with a bare stream; %7.</source>
        <translation>%1 帧：16 个声部时 %3 个缓冲区中缺失 %2 个、迟到 %4 个，空流时缺失 %5 个、迟到 %6 个；%7。</translation>
    </message>
    <message>
        <source>The lowest safe period here is %1 frames: press OK to use it.</source>
        <translation>此处最低的安全周期为 %1 帧：按“确定”使用它。</translation>
    </message>
    <message>
        <source>No period held: keep the current one.</source>
        <translation>没有周期稳定：请保留当前设置。</translation>
    </message>
    <message>
        <source>Playing each period with 16 voices and with a bare stream; this takes up to a minute and the keyboard is silent meanwhile...</source>
        <translation>正在以 16 个声部和空流播放每个周期；最多需要一分钟，期间键盘不发声...</translation>
    </message>
    <message>
        <source>Automatic (PulseAudio or PipeWire, else ALSA)</source>
        <translation>自动（PulseAudio 或 PipeWire，否则 ALSA）</translation>
    </message>
    <message>
        <source>PulseAudio (also PipeWire&apos;s PulseAudio service)</source>
        <translation>PulseAudio（也包括 PipeWire 的 PulseAudio 服务）</translation>
    </message>
    <message>
        <source>ALSA, straight to the sound card</source>
        <translation>ALSA，直接输出到声卡</translation>
    </message>
    <message>
        <source>Default output (follows the system&apos;s choice)</source>
        <translation>默认输出（跟随系统的选择）</translation>
    </message>
    <message>
        <source>Sound output</source>
        <translation>声音输出</translation>
    </message>
    <message>
        <source>&amp;Sound system:</source>
        <translation>声音系统(&amp;S)：</translation>
    </message>
    <message>
        <source>&amp;Device:</source>
        <translation>设备(&amp;D)：</translation>
    </message>
    <message>
        <source>Sample &amp;rate:</source>
        <translation>采样率(&amp;R)：</translation>
    </message>
    <message>
        <source>&amp;Period (frames):</source>
        <translation>周期（帧）(&amp;P)：</translation>
    </message>
    <message>
        <source>Number of p&amp;eriods:</source>
        <translation>周期数(&amp;E)：</translation>
    </message>
    <message>
        <source>S&amp;teady timing (every note exactly one period after the key)</source>
        <translation>稳定定时(&amp;T)（每个音符恰好在按键后一个周期发声）</translation>
    </message>
    <message>
        <source>&amp;Find the lowest safe latency</source>
        <translation>查找最低安全延迟(&amp;F)</translation>
    </message>
    <message>
        <source>The device&apos;s own</source>
        <translation>设备自身的</translation>
    </message>
    <message>
        <source>Obtained now, at %1 x %2 frames: %3 ms (as the sound server or device reports it).</source>
        <translation>当前实际（%1 x %2 帧）：%3 毫秒（由声音服务器或设备报告）。</translation>
    </message>
</context>
<context>
    <name>PlayingPanel</name>
    <message>
        <source>Linear</source>
        <translation>线性</translation>
    </message>
    <message>
        <source>Soft</source>
        <translation>轻</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>重</translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation>固定</translation>
    </message>
    <message>
        <source>Calibrated</source>
        <translation>已校准</translation>
    </message>
    <message>
        <source>One sound</source>
        <translation>单音色</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>分区</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>叠加</translation>
    </message>
    <message>
        <source>Transpose</source>
        <translation>移调</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>琴键</translation>
    </message>
    <message>
        <source>Split key</source>
        <translation>分区键</translation>
    </message>
    <message>
        <source>Keys touch</source>
        <translation>琴键力度曲线</translation>
    </message>
    <message>
        <source>Pads touch</source>
        <translation>打击垫力度曲线</translation>
    </message>
    <message>
        <source>Encoder</source>
        <translation>编码器</translation>
    </message>
    <message>
        <source>Press the key that starts the upper part.</source>
        <translation>请按下上半部分开始的那个键。</translation>
    </message>
    <message>
        <source>Calibration: strike softly (%1 to go).</source>
        <translation>校准：请轻按（还剩 %1 次）。</translation>
    </message>
    <message>
        <source>Calibration: now strike hard (%1 to go).</source>
        <translation>校准：现在请重按（还剩 %1 次）。</translation>
    </message>
    <message>
        <source>Calibrated: soft strikes now play softly, hard ones reach the top.</source>
        <translation>校准完成：轻按发声轻柔，重按达到最大。</translation>
    </message>
    <message>
        <source>Split key: %1 (press to set)</source>
        <translation>分区键：%1（点击设置）</translation>
    </message>
    <message>
        <source>Touch</source>
        <translation>力度</translation>
    </message>
    <message>
        <source> semitones</source>
        <translation> 个半音</translation>
    </message>
    <message>
        <source>Volume of the second sound</source>
        <translation>第二音色的音量</translation>
    </message>
    <message>
        <source>Velocity of every strike with Fixed</source>
        <translation>选择固定时每次按键的力度</translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation>校准</translation>
    </message>
    <message>
        <source>Strike softly a few times, then hard: the curve is fitted to your touch</source>
        <translation>先轻按几次，再重按几次：曲线会按你的力度调整</translation>
    </message>
    <message>
        <source>Transpose:</source>
        <translation>移调：</translation>
    </message>
    <message>
        <source>Sounds:</source>
        <translation>音色：</translation>
    </message>
    <message>
        <source>Second sound:</source>
        <translation>第二音色：</translation>
    </message>
    <message>
        <source>Pads:</source>
        <translation>打击垫：</translation>
    </message>
    <message>
        <source>Keys:</source>
        <translation>琴键：</translation>
    </message>
</context>
<context>
    <name>SoundPanel</name>
    <message>
        <source>Pianos</source>
        <translation>钢琴</translation>
    </message>
    <message>
        <source>Chromatic percussion</source>
        <translation>色彩打击乐</translation>
    </message>
    <message>
        <source>Organs</source>
        <translation>风琴</translation>
    </message>
    <message>
        <source>Guitars</source>
        <translation>吉他</translation>
    </message>
    <message>
        <source>Basses</source>
        <translation>贝斯</translation>
    </message>
    <message>
        <source>Strings</source>
        <translation>弦乐</translation>
    </message>
    <message>
        <source>Ensembles</source>
        <translation>合奏</translation>
    </message>
    <message>
        <source>Brass</source>
        <translation>铜管</translation>
    </message>
    <message>
        <source>Reeds</source>
        <translation>簧管</translation>
    </message>
    <message>
        <source>Pipes and flutes</source>
        <translation>笛类</translation>
    </message>
    <message>
        <source>Synth leads</source>
        <translation>合成主音</translation>
    </message>
    <message>
        <source>Synth pads</source>
        <translation>合成铺底</translation>
    </message>
    <message>
        <source>Synth effects</source>
        <translation>合成效果</translation>
    </message>
    <message>
        <source>World</source>
        <translation>民族乐器</translation>
    </message>
    <message>
        <source>Percussion</source>
        <translation>打击乐</translation>
    </message>
    <message>
        <source>Sound effects</source>
        <translation>音效</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>音量</translation>
    </message>
    <message>
        <source>Reverb</source>
        <translation>混响</translation>
    </message>
    <message>
        <source>Chorus</source>
        <translation>合唱</translation>
    </message>
    <message>
        <source>Drums</source>
        <translation>鼓</translation>
    </message>
    <message>
        <source>Keys volume</source>
        <translation>琴键音量</translation>
    </message>
    <message>
        <source>Keys pan</source>
        <translation>琴键声像</translation>
    </message>
    <message>
        <source>Kick 2</source>
        <translation>底鼓 2</translation>
    </message>
    <message>
        <source>Kick</source>
        <translation>底鼓</translation>
    </message>
    <message>
        <source>Side stick</source>
        <translation>鼓边敲击</translation>
    </message>
    <message>
        <source>Snare</source>
        <translation>军鼓</translation>
    </message>
    <message>
        <source>Hand clap</source>
        <translation>拍手</translation>
    </message>
    <message>
        <source>Snare 2</source>
        <translation>军鼓 2</translation>
    </message>
    <message>
        <source>Low floor tom</source>
        <translation>低音落地嗵鼓</translation>
    </message>
    <message>
        <source>Closed hi-hat</source>
        <translation>闭合踩镲</translation>
    </message>
    <message>
        <source>High floor tom</source>
        <translation>高音落地嗵鼓</translation>
    </message>
    <message>
        <source>Pedal hi-hat</source>
        <translation>踏板踩镲</translation>
    </message>
    <message>
        <source>Low tom</source>
        <translation>低音嗵鼓</translation>
    </message>
    <message>
        <source>Open hi-hat</source>
        <translation>开放踩镲</translation>
    </message>
    <message>
        <source>Low-mid tom</source>
        <translation>中低音嗵鼓</translation>
    </message>
    <message>
        <source>High-mid tom</source>
        <translation>中高音嗵鼓</translation>
    </message>
    <message>
        <source>Crash cymbal</source>
        <translation>强音镲</translation>
    </message>
    <message>
        <source>High tom</source>
        <translation>高音嗵鼓</translation>
    </message>
    <message>
        <source>Ride cymbal</source>
        <translation>叮叮镲</translation>
    </message>
    <message>
        <source>Chinese cymbal</source>
        <translation>中国镲</translation>
    </message>
    <message>
        <source>Ride bell</source>
        <translation>叮叮镲帽</translation>
    </message>
    <message>
        <source>Tambourine</source>
        <translation>铃鼓</translation>
    </message>
    <message>
        <source>Splash cymbal</source>
        <translation>水镲</translation>
    </message>
    <message>
        <source>Cowbell</source>
        <translation>牛铃</translation>
    </message>
    <message>
        <source>Crash cymbal 2</source>
        <translation>强音镲 2</translation>
    </message>
    <message>
        <source>%1 - sound %2 of %3</source>
        <translation>%1 - 第 %2 个音色，共 %3 个</translation>
    </message>
    <message>
        <source>Sound: starting...</source>
        <translation>音频：正在启动...</translation>
    </message>
    <message>
        <source>No sound bank found: reinstall Kalimbrosia (or set the KALIMBROSIA_SOUNDS variable to a folder of .sf2 files).</source>
        <translation>找不到音色库：请重新安装 Kalimbrosia（或将 KALIMBROSIA_SOUNDS 变量设为包含 .sf2 文件的文件夹）。</translation>
    </message>
    <message>
        <source>The sound bank %1 cannot be read: %2</source>
        <translation>无法读取音色库 %1：%2</translation>
    </message>
    <message>
        <source>No sound output found: plug in headphones or speakers. Kalimbrosia tries again every few seconds.</source>
        <translation>找不到音频输出：请接上耳机或音箱。Kalimbrosia 每隔几秒会重试一次。</translation>
    </message>
    <message>
        <source>The sound output cannot be used (%1). Close the programs that may hold it; Kalimbrosia tries again every few seconds.</source>
        <translation>无法使用音频输出（%1）。请关闭可能占用它的程序；Kalimbrosia 每隔几秒会重试一次。</translation>
    </message>
    <message>
        <source>Sound: %1 (%2), %3 kHz, latency about %4 ms.</source>
        <translation>音频：%1（%2），%3 kHz，延迟约 %4 毫秒。</translation>
    </message>
    <message>
        <source>No sound</source>
        <translation>无音色</translation>
    </message>
    <message>
        <source>Sound of the keys</source>
        <translation>琴键音色</translation>
    </message>
    <message>
        <source>Drums and mix</source>
        <translation>鼓与混音</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>上一个</translation>
    </message>
    <message>
        <source>Previous sound (main encoder of the MiniLab turned left)</source>
        <translation>上一个音色（向左旋转 MiniLab 的主编码器）</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一个</translation>
    </message>
    <message>
        <source>Next sound (main encoder of the MiniLab turned right)</source>
        <translation>下一个音色（向右旋转 MiniLab 的主编码器）</translation>
    </message>
    <message>
        <source>Next family</source>
        <translation>下一类别</translation>
    </message>
    <message>
        <source>First sound of the next family (main encoder of the MiniLab pressed)</source>
        <translation>下一类别的第一个音色（按下 MiniLab 的主编码器）</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>音色</translation>
    </message>
    <message>
        <source>Drum kit of the &amp;pads:</source>
        <translation>打击垫鼓组(&amp;P)：</translation>
    </message>
    <message>
        <source>Fader %1 of the MiniLab</source>
        <translation>MiniLab 的推子 %1</translation>
    </message>
    <message>
        <source>Chrom. perc.</source>
        <translation>色彩打击乐</translation>
    </message>
    <message>
        <source>Flutes</source>
        <translation>笛类</translation>
    </message>
    <message>
        <source>Synth FX</source>
        <translation>合成效果</translation>
    </message>
    <message>
        <source>Sound FX</source>
        <translation>音效</translation>
    </message>
    <message>
        <source>Cutoff</source>
        <translation>截止频率</translation>
    </message>
    <message>
        <source>Resonance</source>
        <translation>共振</translation>
    </message>
    <message>
        <source>Attack</source>
        <translation>起音</translation>
    </message>
    <message>
        <source>Release</source>
        <translation>释音</translation>
    </message>
    <message>
        <source>Keys reverb</source>
        <translation>琴键混响</translation>
    </message>
    <message>
        <source>Keys chorus</source>
        <translation>琴键合唱</translation>
    </message>
    <message>
        <source>Second volume</source>
        <translation>第二音色音量</translation>
    </message>
    <message>
        <source>Favourites</source>
        <translation>收藏</translation>
    </message>
    <message>
        <source>Star this sound: the favourites come first in the list, and the main encoder&apos;s press reaches them after the last family</source>
        <translation>收藏此音色：收藏的音色排在列表最前，按下主编码器时会在最后一个类别之后跳到收藏</translation>
    </message>
    <message>
        <source>Favourite</source>
        <translation>收藏</translation>
    </message>
    <message>
        <source>The chosen output %1 is not there: playing on the default output.</source>
        <translation>所选输出 %1 不存在：改用默认输出播放。</translation>
    </message>
    <message>
        <source>Sound output...</source>
        <translation>声音输出...</translation>
    </message>
    <message>
        <source>Sound system, device and latency</source>
        <translation>声音系统、设备和延迟</translation>
    </message>
</context>
<context>
    <name>SurfaceView</name>
    <message>
        <source>MiniLab 3 view</source>
        <translation>MiniLab 3 视图</translation>
    </message>
    <message>
        <source>Shows the knobs, faders, pads and keys of the MiniLab 3 as you play them.</source>
        <translation>在你演奏时显示 MiniLab 3 的旋钮、推子、打击垫和琴键。</translation>
    </message>
    <message>
        <source>Sustain</source>
        <translation>延音</translation>
    </message>
    <message>
        <source>Pads - bank A (1-8)</source>
        <translation>打击垫 - A 组 (1-8)</translation>
    </message>
    <message>
        <source>Pads - bank B (9-16)</source>
        <translation>打击垫 - B 组 (9-16)</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>弯音</translation>
    </message>
    <message>
        <source>Mod</source>
        <translation>调制</translation>
    </message>
    <message>
        <source>Plug in your MiniLab 3</source>
        <translation>请连接你的 MiniLab 3</translation>
    </message>
    <message>
        <source>Recording a loop: %1 s</source>
        <translation>正在录制循环：%1 秒</translation>
    </message>
    <message>
        <source>Adding a layer: %1 s</source>
        <translation>正在叠加一层：%1 秒</translation>
    </message>
    <message>
        <source>Loop of %1 s, playing</source>
        <translation>%1 秒循环，播放中</translation>
    </message>
    <message>
        <source>Loop of %1 s, playing once</source>
        <translation>%1 秒循环，播放一次</translation>
    </message>
    <message>
        <source>Loop of %1 s, stopped</source>
        <translation>%1 秒循环，已停止</translation>
    </message>
    <message>
        <source>Looper: press Record</source>
        <translation>循环：按录音键开始</translation>
    </message>
    <message>
        <source>Counting in one bar</source>
        <translation>正在预备一小节</translation>
    </message>
    <message>
        <source>Transpose %1</source>
        <translation>移调 %1</translation>
    </message>
</context>
<context>
    <name>Updater</name>
    <message>
        <source>%1 bytes received out of %2</source>
        <translation>已接收 %1 字节，共 %2 字节</translation>
    </message>
    <message>
        <source>the SHA-256 checksum does not match the release</source>
        <translation>SHA-256 校验和与发布的版本不一致</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>检查更新</translation>
    </message>
    <message>
        <source>Could not check for updates: %1</source>
        <translation>无法检查更新：%1</translation>
    </message>
    <message>
        <source>%1 is not a secure (HTTPS) address.</source>
        <translation>%1 不是安全的（HTTPS）地址。</translation>
    </message>
    <message>
        <source>no version has been published yet.</source>
        <translation>尚未发布任何版本。</translation>
    </message>
    <message>
        <source>The server&apos;s answer could not be read: %1</source>
        <translation>无法读取服务器的应答：%1</translation>
    </message>
    <message>
        <source>Kalimbrosia is up to date (version %1).</source>
        <translation>Kalimbrosia 已是最新版本（%1）。</translation>
    </message>
    <message>
        <source>Update available</source>
        <translation>有可用更新</translation>
    </message>
    <message>
        <source>&lt;b&gt;Kalimbrosia %1&lt;/b&gt; is available.&lt;br&gt;You have version %2.</source>
        <translation>&lt;b&gt;Kalimbrosia %1&lt;/b&gt; 现已发布。&lt;br&gt;你当前的版本是 %2。</translation>
    </message>
    <message>
        <source>What&apos;s new:</source>
        <translation>更新内容：</translation>
    </message>
    <message>
        <source>Install now? Kalimbrosia will close and start again.</source>
        <translation>立即安装？Kalimbrosia 将关闭并重新启动。</translation>
    </message>
    <message>
        <source>Open the download page?</source>
        <translation>打开下载页面？</translation>
    </message>
    <message>
        <source>Skip this version (do not offer it again at start-up)</source>
        <translation>跳过此版本（启动时不再提示）</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>安装</translation>
    </message>
    <message>
        <source>Open the page</source>
        <translation>打开页面</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>以后再说</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>The folder of Kalimbrosia (%1) cannot be written to: download the new version from the page that will open.</source>
        <translation>无法写入 Kalimbrosia 所在的文件夹（%1）：请从即将打开的页面下载新版本。</translation>
    </message>
    <message>
        <source>Downloading Kalimbrosia %1...</source>
        <translation>正在下载 Kalimbrosia %1...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>无法写入 %1：%2</translation>
    </message>
    <message>
        <source>Incomplete download (%1). Nothing was changed.</source>
        <translation>下载不完整（%1）。未做任何更改。</translation>
    </message>
    <message>
        <source>The download could not be saved.</source>
        <translation>无法保存下载的文件。</translation>
    </message>
    <message>
        <source>Could not rename the downloaded file to %1.</source>
        <translation>无法将下载的文件重命名为 %1。</translation>
    </message>
    <message>
        <source>Installation postponed. The file is ready: %1</source>
        <translation>安装已推迟。文件已就绪：%1</translation>
    </message>
    <message>
        <source>New version downloaded but it could not be started: %1</source>
        <translation>新版本已下载，但无法启动：%1</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>磁盘已满</translation>
    </message>
    <message>
        <source>the connection ended before the answer</source>
        <translation>连接在应答结束前中断</translation>
    </message>
    <message>
        <source>the server answered %1 %2</source>
        <translation>服务器应答 %1 %2</translation>
    </message>
    <message>
        <source>the server sent nothing for %1 seconds</source>
        <translation>服务器 %1 秒内没有发送任何数据</translation>
    </message>
    <message>
        <source>the server took longer than %1 seconds</source>
        <translation>服务器用时超过 %1 秒</translation>
    </message>
    <message>
        <source>the server&apos;s header is too long</source>
        <translation>服务器应答的头部过长</translation>
    </message>
    <message>
        <source>the server&apos;s answer is not a readable HTTP answer</source>
        <translation>服务器的应答不是可读的 HTTP 应答</translation>
    </message>
    <message>
        <source>the server sends more than %1</source>
        <translation>服务器发送的数据超过 %1</translation>
    </message>
    <message>
        <source>the server sends on to an address that is not HTTPS</source>
        <translation>服务器重定向到非 HTTPS 地址</translation>
    </message>
    <message>
        <source>the server sends on too many times</source>
        <translation>服务器重定向次数过多</translation>
    </message>
    <message>
        <source>A check for updates is already running. Its result will be shown when it ends, within a minute at the latest.</source>
        <translation>已有一次更新检查正在进行。检查结束后会显示结果，最迟一分钟内。</translation>
    </message>
    <message>
        <source>&lt;b&gt;Kalimbrosia %1&lt;/b&gt; (%3) is available.&lt;br&gt;You have version %2.</source>
        <translation>&lt;b&gt;Kalimbrosia %1&lt;/b&gt;（%3）现已发布。&lt;br&gt;您当前的版本是 %2。</translation>
    </message>
    <message>
        <source>There is not enough free space in %1 for the new version: it needs %2 and %3 are free. Nothing was changed.</source>
        <translation>%1 中没有足够的空间存放新版本：需要 %2，可用 %3。未做任何更改。</translation>
    </message>
    <message>
        <source>The disk is full: the new version could not be saved in %1. Nothing was changed.</source>
        <translation>磁盘已满：无法将新版本保存到 %1。未做任何更改。</translation>
    </message>
</context>
</TS>
