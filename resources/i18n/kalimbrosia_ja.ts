<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>DiagnosticDialog</name>
    <message>
        <source>MIDI diagnostic</source>
        <translation>MIDI 診断</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>一時停止</translation>
    </message>
    <message>
        <source>Stops adding messages to the list (the keyboard keeps working).</source>
        <translation>一覧へのメッセージの追加を止めます（キーボードはそのまま使えます）。</translation>
    </message>
    <message>
        <source>Ask the keyboard who it is</source>
        <translation>キーボードに機種を問い合わせる</translation>
    </message>
    <message>
        <source>Sends the MIDI identity request: the answer shows the model and the firmware version.</source>
        <translation>MIDI のアイデンティティ・リクエストを送信します。応答にモデルとファームウェアのバージョンが表示されます。</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>クリア</translation>
    </message>
    <message>
        <source>Copy all</source>
        <translation>すべてコピー</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>保存...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Save the MIDI diagnostic</source>
        <translation>MIDI 診断を保存</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>テキストファイル (*.txt)</translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <translation>%1 に保存しました</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>%1 に書き込めませんでした：%2</translation>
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
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Play</source>
        <translation>再生</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>録音</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>ループ</translation>
    </message>
    <message>
        <source>Tap tempo</source>
        <translation>タップテンポ</translation>
    </message>
    <message>
        <source>Ready to play</source>
        <translation>演奏できます</translation>
    </message>
    <message>
        <source>No sound output</source>
        <translation>音声出力なし</translation>
    </message>
    <message>
        <source>Pads</source>
        <translation>パッド</translation>
    </message>
    <message>
        <source>No sounds</source>
        <translation>音色がありません</translation>
    </message>
    <message>
        <source>Fader %1</source>
        <translation>フェーダー %1</translation>
    </message>
    <message>
        <source>Knob %1</source>
        <translation>ノブ %1</translation>
    </message>
    <message>
        <source>Reconnect</source>
        <translation>再接続</translation>
    </message>
    <message>
        <source>Closes the connection to the keyboard and searches for it again.</source>
        <translation>キーボードとの接続を閉じて、もう一度探します。</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>終了(&amp;Q)</translation>
    </message>
    <message>
        <source>&amp;Keyboard</source>
        <translation>キーボード(&amp;K)</translation>
    </message>
    <message>
        <source>&amp;Reconnect</source>
        <translation>再接続(&amp;R)</translation>
    </message>
    <message>
        <source>MIDI &amp;diagnostic...</source>
        <translation>MIDI 診断(&amp;D)...</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>言語(&amp;L)</translation>
    </message>
    <message>
        <source>Automatic (language of the system)</source>
        <translation>自動（システムの言語）</translation>
    </message>
    <message>
        <source>Help translate Kalimbrosia...</source>
        <translation>Kalimbrosia の翻訳に協力...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>Check for &amp;updates...</source>
        <translation>アップデートを確認(&amp;U)...</translation>
    </message>
    <message>
        <source>Check for updates at start-up</source>
        <translation>起動時にアップデートを確認</translation>
    </message>
    <message>
        <source>&amp;Report a problem...</source>
        <translation>問題を報告(&amp;R)...</translation>
    </message>
    <message>
        <source>&amp;About Kalimbrosia</source>
        <translation>Kalimbrosia について(&amp;A)</translation>
    </message>
    <message>
        <source>none found</source>
        <translation>見つかりません</translation>
    </message>
    <message>
        <source>About Kalimbrosia</source>
        <translation>Kalimbrosia について</translation>
    </message>
    <message>
        <source>Turns an Arturia MiniLab 3 into an instrument of its own: play General MIDI sounds and drums, without a DAW.</source>
        <translation>Arturia MiniLab 3 を単体の楽器に変えます。DAW なしで General MIDI の音色とドラムを演奏できます。</translation>
    </message>
    <message>
        <source>Made with Qt (The Qt Company and contributors), FluidSynth (Peter Hanappe, Josh Green, Tom Moebert and contributors), RtMidi and RtAudio (Gary P. Scavone and contributors).</source>
        <translation>使用しているソフトウェア：Qt（The Qt Company と貢献者）、FluidSynth（Peter Hanappe、Josh Green、Tom Moebert と貢献者）、RtMidi と RtAudio（Gary P. Scavone と貢献者）。</translation>
    </message>
    <message>
        <source>The sounds come from a SoundFont bank: FluidR3_GM by Frank Wen, TimGM6mb by Tim Brechbill or GeneralUser GS by S. Christian Collins, whichever is installed. Bank in use: %1</source>
        <translation>音色は SoundFont バンクから読み込みます。Frank Wen の FluidR3_GM、Tim Brechbill の TimGM6mb、S. Christian Collins の GeneralUser GS のうち、インストールされているものを使います。使用中のバンク：%1</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>The keyboard seems to be used by another program: close the other music software (Analog Lab, your DAW...) then click Reconnect.</source>
        <translation>キーボードは他のプログラムで使用中のようです。他の音楽ソフト（Analog Lab、DAW など）を終了してから「再接続」をクリックしてください。</translation>
    </message>
    <message>
        <source>No MIDI system is available on this computer.</source>
        <translation>このコンピューターでは MIDI システムを利用できません。</translation>
    </message>
    <message>
        <source>Looking for your MiniLab 3... Plug it in with its USB cable.</source>
        <translation>MiniLab 3 を探しています... USB ケーブルで接続してください。</translation>
    </message>
    <message>
        <source>Your %1 is not in DAW mode: press Shift + Pad 3 until its display shows DAW.</source>
        <translation>%1 が DAW モードではありません。ディスプレイに DAW と表示されるまで Shift + Pad 3 を押してください。</translation>
    </message>
    <message>
        <source>%1 connected.</source>
        <translation>%1 が接続されました。</translation>
    </message>
    <message>
        <source>Firmware %1.</source>
        <translation>ファームウェア %1。</translation>
    </message>
    <message>
        <source>Its display and lights cannot be reached (no MIDI output).</source>
        <translation>ディスプレイとライトを制御できません（MIDI 出力なし）。</translation>
    </message>
    <message>
        <source>MIDI problem: %1</source>
        <translation>MIDI の問題：%1</translation>
    </message>
    <message>
        <source>Rec %1 s</source>
        <translation>録音 %1 秒</translation>
    </message>
    <message>
        <source>Overdub %1 s</source>
        <translation>重ね録り %1 秒</translation>
    </message>
    <message>
        <source>Playing, looped</source>
        <translation>ループ再生中</translation>
    </message>
    <message>
        <source>Playing once</source>
        <translation>1回だけ再生</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>停止中</translation>
    </message>
    <message>
        <source>Loop: repeat</source>
        <translation>ループ：繰り返し</translation>
    </message>
    <message>
        <source>Loop: play once</source>
        <translation>ループ：1回</translation>
    </message>
    <message>
        <source>Tap again</source>
        <translation>もう一度タップ</translation>
    </message>
    <message>
        <source>%1 BPM</source>
        <translation>テンポ %1</translation>
    </message>
    <message>
        <source>Loop cleared</source>
        <translation>ループを消去</translation>
    </message>
    <message>
        <source>No loop yet</source>
        <translation>ループなし</translation>
    </message>
    <message>
        <source>&amp;Save last take...</source>
        <translation>最後のテイクを保存(&amp;S)...</translation>
    </message>
    <message>
        <source>Save &amp;everything played...</source>
        <translation>演奏したすべてを保存(&amp;E)...</translation>
    </message>
    <message>
        <source>L&amp;ooper</source>
        <translation>ルーパー(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Record</source>
        <translation>録音(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>再生(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>停止(&amp;S)</translation>
    </message>
    <message>
        <source>Play round and round (&amp;Loop)</source>
        <translation>繰り返し再生(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Tap tempo</source>
        <translation>タップテンポ(&amp;T)</translation>
    </message>
    <message>
        <source>Nothing has been played yet.</source>
        <translation>まだ何も演奏されていません。</translation>
    </message>
    <message>
        <source>Save last take</source>
        <translation>最後のテイクを保存</translation>
    </message>
    <message>
        <source>Save everything played</source>
        <translation>演奏したすべてを保存</translation>
    </message>
    <message>
        <source>MIDI files (*.mid)</source>
        <translation>MIDI ファイル (*.mid)</translation>
    </message>
    <message>
        <source>The file could not be saved: %1</source>
        <translation>ファイルを保存できませんでした：%1</translation>
    </message>
    <message>
        <source>Pad %1, vel. %2</source>
        <translation>パッド %1、ベロシティ %2</translation>
    </message>
    <message>
        <source>Bank A: basics</source>
        <translation>バンク A：基本キット</translation>
    </message>
    <message>
        <source>Bank B: extras</source>
        <translation>バンク B：追加ドラム</translation>
    </message>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation>%1 はすでに存在します。置き換えますか？</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>置き換え(&amp;R)</translation>
    </message>
    <message>
        <source>Count-in</source>
        <translation>カウントイン</translation>
    </message>
    <message>
        <source>Nothing to undo</source>
        <translation>取り消すものはありません</translation>
    </message>
    <message>
        <source>Layer undone</source>
        <translation>レイヤーを取り消しました</translation>
    </message>
    <message>
        <source>Nothing to redo</source>
        <translation>やり直すものはありません</translation>
    </message>
    <message>
        <source>Layer redone</source>
        <translation>レイヤーをやり直しました</translation>
    </message>
    <message>
        <source>Click: off</source>
        <translation>クリック：オフ</translation>
    </message>
    <message>
        <source>Click: on</source>
        <translation>クリック：オン</translation>
    </message>
    <message>
        <source>Count-in: off</source>
        <translation>カウントイン：オフ</translation>
    </message>
    <message>
        <source>Count-in: on</source>
        <translation>カウントイン：オン</translation>
    </message>
    <message>
        <source>&amp;Undo last layer</source>
        <translation>最後のレイヤーを取り消す(&amp;U)</translation>
    </message>
    <message>
        <source>Re&amp;do layer</source>
        <translation>レイヤーをやり直す(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Click at the tempo</source>
        <translation>テンポでクリック(&amp;C)</translation>
    </message>
    <message>
        <source>Count &amp;in a bar before recording</source>
        <translation>録音前に1小節カウントイン(&amp;I)</translation>
    </message>
    <message>
        <source>The file is too large for a loop.</source>
        <translation>ファイルが大きすぎてループにできません。</translation>
    </message>
    <message>
        <source>This is not a MIDI file.</source>
        <translation>MIDI ファイルではありません。</translation>
    </message>
    <message>
        <source>Only MIDI files of format 0 or 1 can be read.</source>
        <translation>読み込めるのはフォーマット 0 または 1 の MIDI ファイルだけです。</translation>
    </message>
    <message>
        <source>The MIDI file is cut short.</source>
        <translation>MIDI ファイルが途中で切れています。</translation>
    </message>
    <message>
        <source>The MIDI file is damaged.</source>
        <translation>MIDI ファイルが壊れています。</translation>
    </message>
    <message>
        <source>The MIDI file holds no track.</source>
        <translation>MIDI ファイルにトラックがありません。</translation>
    </message>
    <message>
        <source>The MIDI file is too short for a loop.</source>
        <translation>MIDI ファイルが短すぎてループにできません。</translation>
    </message>
    <message>
        <source>The MIDI file plays no notes.</source>
        <translation>MIDI ファイルに音符がありません。</translation>
    </message>
    <message>
        <source>Save the loop</source>
        <translation>ループを保存</translation>
    </message>
    <message>
        <source>There is no loop yet.</source>
        <translation>まだループがありません。</translation>
    </message>
    <message>
        <source>Load a loop</source>
        <translation>ループを読み込む</translation>
    </message>
    <message>
        <source>MIDI files (*.mid *.midi)</source>
        <translation>MIDI ファイル (*.mid *.midi)</translation>
    </message>
    <message>
        <source>The loop could not be loaded: %1</source>
        <translation>ループを読み込めませんでした：%1</translation>
    </message>
    <message>
        <source>Sa&amp;ve the loop as a MIDI file...</source>
        <translation>ループを MIDI ファイルに保存(&amp;V)...</translation>
    </message>
    <message>
        <source>Load a loop from a MIDI &amp;file...</source>
        <translation>MIDI ファイルからループを読み込む(&amp;F)...</translation>
    </message>
    <message>
        <source>Take not saved</source>
        <translation>テイクを保存できません</translation>
    </message>
    <message>
        <source>Open a sound bank</source>
        <translation>サウンドバンクを開く</translation>
    </message>
    <message>
        <source>SoundFont banks (*.sf2 *.sf3)</source>
        <translation>SoundFont バンク (*.sf2 *.sf3)</translation>
    </message>
    <message>
        <source>&amp;Open sound bank...</source>
        <translation>サウンドバンクを開く(&amp;O)...</translation>
    </message>
    <message>
        <source>Recent sound &amp;banks</source>
        <translation>最近のサウンドバンク(&amp;B)</translation>
    </message>
    <message>
        <source>%1 is not a sound bank that can be played (%2). The sounds stay those of %3.</source>
        <translation>%1 は演奏できるサウンドバンクではありません (%2)。音色は %3 のままです。</translation>
    </message>
    <message>
        <source>no bank</source>
        <translation>バンクなし</translation>
    </message>
    <message>
        <source>&amp;Automatic (a MiniLab or KeyLab first, else any keyboard)</source>
        <translation>自動 (MiniLab か KeyLab を優先、なければ任意のキーボード)(&amp;A)</translation>
    </message>
    <message>
        <source>%1 plays the sounds. It has no display: the sound and the controls are shown here.</source>
        <translation>%1 で音色を演奏します。ディスプレイがないため、音色と操作はここに表示されます。</translation>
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
        <translation>音声出力(&amp;O)...</translation>
    </message>
    <message>
        <source>Loading the sound bank %1...</source>
        <translation>サウンドバンク %1 を読み込み中...</translation>
    </message>
    <message>
        <source>Main encoder: turn to change the sound, press for the next family. Pads: drums. Faders: volume, reverb, chorus, drums. Knobs 1 and 2: volume and pan of the keys; knobs 3 to 8: their cutoff, resonance, attack, release, reverb and chorus. Record starts a loop and, while it plays, adds a layer; Play plays it; Stop stops it (twice clears it); Loop plays it round and round or once; Tap tempo sets the tempo of saved files. Everything you play is kept: File, Save last take.</source>
        <translation>メインエンコーダー：回すと音色を切り替え、押すと次のファミリーへ。パッド：ドラム。フェーダー：ボリューム、リバーブ、コーラス、ドラム。ノブ 1 と 2：鍵盤のボリュームとパン。ノブ 3-8：鍵盤のカットオフ、レゾナンス、アタック、リリース、リバーブ、コーラス。録音でループの録音を始め、再生中に押すとレイヤーを重ねます。再生で再生、停止で停止（2回押すと消去）、ループで繰り返し再生と1回再生を切り替え、タップテンポで保存するファイルのテンポを設定します。演奏はすべて保存されます：ファイル &gt; 最後のテイクを保存。</translation>
    </message>
</context>
<context>
    <name>OutputSettingsDialog</name>
    <message>
        <source>Requested: %1 ms.</source>
        <translation>要求: %1 ms。</translation>
    </message>
    <message>
        <source>Obtained now: the sound output is not running.</source>
        <translation>現在の実測: 音声出力は動作していません。</translation>
    </message>
    <message>
        <source>%1 frames: cannot be opened (%2).</source>
        <translation>%1 フレーム: 開けません（%2）。</translation>
    </message>
    <message>
        <source>holds</source>
        <translation>安定</translation>
    </message>
    <message>
        <source>does not hold</source>
        <translation>不安定</translation>
    </message>
    <message>
        <source>%1 frames: %2 of %3 buffers missing and %4 late with 16 voices, %5 missing and %6 late with a bare stream; %7.</source>
        <translation>%1 フレーム: 16 音では %3 バッファ中 %2 欠落・%4 遅延、空のストリームでは %5 欠落・%6 遅延。%7。</translation>
    </message>
    <message>
        <source>The lowest safe period here is %1 frames: press OK to use it.</source>
        <translation>ここで安全な最小の周期は %1 フレームです。使うには OK を押してください。</translation>
    </message>
    <message>
        <source>No period held: keep the current one.</source>
        <translation>どの周期も安定しませんでした。現在の設定のままにしてください。</translation>
    </message>
    <message>
        <source>Playing each period with 16 voices and with a bare stream; this takes up to a minute and the keyboard is silent meanwhile...</source>
        <translation>各周期を 16 音と空のストリームで再生しています。最大 1 分かかり、その間キーボードは鳴りません...</translation>
    </message>
    <message>
        <source>Automatic (PulseAudio or PipeWire, else ALSA)</source>
        <translation>自動（PulseAudio または PipeWire、なければ ALSA）</translation>
    </message>
    <message>
        <source>PulseAudio (also PipeWire&apos;s PulseAudio service)</source>
        <translation>PulseAudio（PipeWire の PulseAudio サービスも）</translation>
    </message>
    <message>
        <source>ALSA, straight to the sound card</source>
        <translation>ALSA（サウンドカードへ直接）</translation>
    </message>
    <message>
        <source>Default output (follows the system&apos;s choice)</source>
        <translation>既定の出力（システムの選択に従う）</translation>
    </message>
    <message>
        <source>Sound output</source>
        <translation>音声出力</translation>
    </message>
    <message>
        <source>&amp;Sound system:</source>
        <translation>サウンドシステム(&amp;S)：</translation>
    </message>
    <message>
        <source>&amp;Device:</source>
        <translation>デバイス(&amp;D)：</translation>
    </message>
    <message>
        <source>Sample &amp;rate:</source>
        <translation>サンプルレート(&amp;R)：</translation>
    </message>
    <message>
        <source>&amp;Period (frames):</source>
        <translation>周期（フレーム）(&amp;P)：</translation>
    </message>
    <message>
        <source>Number of p&amp;eriods:</source>
        <translation>周期の数(&amp;E)：</translation>
    </message>
    <message>
        <source>S&amp;teady timing (every note exactly one period after the key)</source>
        <translation>安定したタイミング(&amp;T)（各音は鍵盤のちょうど 1 周期後）</translation>
    </message>
    <message>
        <source>&amp;Find the lowest safe latency</source>
        <translation>安全な最小レイテンシを探す(&amp;F)</translation>
    </message>
    <message>
        <source>The device&apos;s own</source>
        <translation>デバイス固有</translation>
    </message>
    <message>
        <source>Obtained now, at %1 x %2 frames: %3 ms (as the sound server or device reports it).</source>
        <translation>現在の実測（%1 x %2 フレーム）: %3 ms（サウンドサーバーまたはデバイスの報告値）。</translation>
    </message>
</context>
<context>
    <name>PlayingPanel</name>
    <message>
        <source>Linear</source>
        <translation>リニア</translation>
    </message>
    <message>
        <source>Soft</source>
        <translation>ソフト</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>ハード</translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation>固定</translation>
    </message>
    <message>
        <source>Calibrated</source>
        <translation>キャリブレーション済み</translation>
    </message>
    <message>
        <source>One sound</source>
        <translation>1音色</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>スプリット</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>レイヤー</translation>
    </message>
    <message>
        <source>Transpose</source>
        <translation>トランスポーズ</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>鍵盤</translation>
    </message>
    <message>
        <source>Split key</source>
        <translation>スプリットキー</translation>
    </message>
    <message>
        <source>Keys touch</source>
        <translation>鍵盤タッチ</translation>
    </message>
    <message>
        <source>Pads touch</source>
        <translation>パッドタッチ</translation>
    </message>
    <message>
        <source>Encoder</source>
        <translation>エンコーダー</translation>
    </message>
    <message>
        <source>Press the key that starts the upper part.</source>
        <translation>上のパートが始まる鍵盤を押してください。</translation>
    </message>
    <message>
        <source>Calibration: strike softly (%1 to go).</source>
        <translation>キャリブレーション：弱く弾いてください（あと %1 回）。</translation>
    </message>
    <message>
        <source>Calibration: now strike hard (%1 to go).</source>
        <translation>キャリブレーション：今度は強く弾いてください（あと %1 回）。</translation>
    </message>
    <message>
        <source>Calibrated: soft strikes now play softly, hard ones reach the top.</source>
        <translation>キャリブレーション完了：弱いタッチは弱く、強いタッチは最大になります。</translation>
    </message>
    <message>
        <source>Split key: %1 (press to set)</source>
        <translation>スプリットキー：%1（押して設定）</translation>
    </message>
    <message>
        <source>Touch</source>
        <translation>タッチ</translation>
    </message>
    <message>
        <source> semitones</source>
        <translation> 半音</translation>
    </message>
    <message>
        <source>Volume of the second sound</source>
        <translation>2つ目の音色の音量</translation>
    </message>
    <message>
        <source>Velocity of every strike with Fixed</source>
        <translation>固定のときの全タッチのベロシティ</translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation>キャリブレーション</translation>
    </message>
    <message>
        <source>Strike softly a few times, then hard: the curve is fitted to your touch</source>
        <translation>何回か弱く、次に強く弾くと、カーブがあなたのタッチに合わせられます</translation>
    </message>
    <message>
        <source>Transpose:</source>
        <translation>トランスポーズ:</translation>
    </message>
    <message>
        <source>Sounds:</source>
        <translation>音色:</translation>
    </message>
    <message>
        <source>Second sound:</source>
        <translation>2つ目の音色:</translation>
    </message>
    <message>
        <source>Pads:</source>
        <translation>パッド:</translation>
    </message>
    <message>
        <source>Keys:</source>
        <translation>鍵盤:</translation>
    </message>
</context>
<context>
    <name>SoundPanel</name>
    <message>
        <source>Pianos</source>
        <translation>ピアノ</translation>
    </message>
    <message>
        <source>Chromatic percussion</source>
        <translation>クロマチック・パーカッション</translation>
    </message>
    <message>
        <source>Organs</source>
        <translation>オルガン</translation>
    </message>
    <message>
        <source>Guitars</source>
        <translation>ギター</translation>
    </message>
    <message>
        <source>Basses</source>
        <translation>ベース</translation>
    </message>
    <message>
        <source>Strings</source>
        <translation>ストリングス</translation>
    </message>
    <message>
        <source>Ensembles</source>
        <translation>アンサンブル</translation>
    </message>
    <message>
        <source>Brass</source>
        <translation>ブラス</translation>
    </message>
    <message>
        <source>Reeds</source>
        <translation>リード</translation>
    </message>
    <message>
        <source>Pipes and flutes</source>
        <translation>パイプ</translation>
    </message>
    <message>
        <source>Synth leads</source>
        <translation>シンセリード</translation>
    </message>
    <message>
        <source>Synth pads</source>
        <translation>シンセパッド</translation>
    </message>
    <message>
        <source>Synth effects</source>
        <translation>シンセエフェクト</translation>
    </message>
    <message>
        <source>World</source>
        <translation>エスニック</translation>
    </message>
    <message>
        <source>Percussion</source>
        <translation>パーカッション</translation>
    </message>
    <message>
        <source>Sound effects</source>
        <translation>効果音</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>ボリューム</translation>
    </message>
    <message>
        <source>Reverb</source>
        <translation>リバーブ</translation>
    </message>
    <message>
        <source>Chorus</source>
        <translation>コーラス</translation>
    </message>
    <message>
        <source>Drums</source>
        <translation>ドラム</translation>
    </message>
    <message>
        <source>Keys volume</source>
        <translation>鍵盤ボリューム</translation>
    </message>
    <message>
        <source>Keys pan</source>
        <translation>鍵盤パン</translation>
    </message>
    <message>
        <source>Kick 2</source>
        <translation>キック 2</translation>
    </message>
    <message>
        <source>Kick</source>
        <translation>キック</translation>
    </message>
    <message>
        <source>Side stick</source>
        <translation>サイドスティック</translation>
    </message>
    <message>
        <source>Snare</source>
        <translation>スネア</translation>
    </message>
    <message>
        <source>Hand clap</source>
        <translation>ハンドクラップ</translation>
    </message>
    <message>
        <source>Snare 2</source>
        <translation>スネア 2</translation>
    </message>
    <message>
        <source>Low floor tom</source>
        <translation>ロー・フロアタム</translation>
    </message>
    <message>
        <source>Closed hi-hat</source>
        <translation>クローズド・ハイハット</translation>
    </message>
    <message>
        <source>High floor tom</source>
        <translation>ハイ・フロアタム</translation>
    </message>
    <message>
        <source>Pedal hi-hat</source>
        <translation>ペダル・ハイハット</translation>
    </message>
    <message>
        <source>Low tom</source>
        <translation>ロー・タム</translation>
    </message>
    <message>
        <source>Open hi-hat</source>
        <translation>オープン・ハイハット</translation>
    </message>
    <message>
        <source>Low-mid tom</source>
        <translation>ロー・ミッドタム</translation>
    </message>
    <message>
        <source>High-mid tom</source>
        <translation>ハイ・ミッドタム</translation>
    </message>
    <message>
        <source>Crash cymbal</source>
        <translation>クラッシュ・シンバル</translation>
    </message>
    <message>
        <source>High tom</source>
        <translation>ハイ・タム</translation>
    </message>
    <message>
        <source>Ride cymbal</source>
        <translation>ライド・シンバル</translation>
    </message>
    <message>
        <source>Chinese cymbal</source>
        <translation>チャイナ・シンバル</translation>
    </message>
    <message>
        <source>Ride bell</source>
        <translation>ライド・ベル</translation>
    </message>
    <message>
        <source>Tambourine</source>
        <translation>タンバリン</translation>
    </message>
    <message>
        <source>Splash cymbal</source>
        <translation>スプラッシュ・シンバル</translation>
    </message>
    <message>
        <source>Cowbell</source>
        <translation>カウベル</translation>
    </message>
    <message>
        <source>Crash cymbal 2</source>
        <translation>クラッシュ・シンバル 2</translation>
    </message>
    <message>
        <source>%1 - sound %2 of %3</source>
        <translation>%1 - 音色 %2 / %3</translation>
    </message>
    <message>
        <source>Sound: starting...</source>
        <translation>サウンド：起動中...</translation>
    </message>
    <message>
        <source>No sound bank found: reinstall Kalimbrosia (or set the KALIMBROSIA_SOUNDS variable to a folder of .sf2 files).</source>
        <translation>サウンドバンクが見つかりません。Kalimbrosia を再インストールしてください（または KALIMBROSIA_SOUNDS 変数に .sf2 ファイルのあるフォルダーを指定してください）。</translation>
    </message>
    <message>
        <source>The sound bank %1 cannot be read: %2</source>
        <translation>サウンドバンク %1 を読み込めません：%2</translation>
    </message>
    <message>
        <source>No sound output found: plug in headphones or speakers. Kalimbrosia tries again every few seconds.</source>
        <translation>音声出力が見つかりません。ヘッドホンかスピーカーを接続してください。Kalimbrosia は数秒ごとに再試行します。</translation>
    </message>
    <message>
        <source>The sound output cannot be used (%1). Close the programs that may hold it; Kalimbrosia tries again every few seconds.</source>
        <translation>音声出力を使用できません（%1）。出力を使用している可能性のあるプログラムを閉じてください。Kalimbrosia は数秒ごとに再試行します。</translation>
    </message>
    <message>
        <source>Sound: %1 (%2), %3 kHz, latency about %4 ms.</source>
        <translation>サウンド：%1（%2）、%3 kHz、レイテンシー約 %4 ms。</translation>
    </message>
    <message>
        <source>No sound</source>
        <translation>音色なし</translation>
    </message>
    <message>
        <source>Sound of the keys</source>
        <translation>鍵盤の音色</translation>
    </message>
    <message>
        <source>Drums and mix</source>
        <translation>ドラムとミックス</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>前へ</translation>
    </message>
    <message>
        <source>Previous sound (main encoder of the MiniLab turned left)</source>
        <translation>前の音色（MiniLab のメインエンコーダーを左に回す）</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>次へ</translation>
    </message>
    <message>
        <source>Next sound (main encoder of the MiniLab turned right)</source>
        <translation>次の音色（MiniLab のメインエンコーダーを右に回す）</translation>
    </message>
    <message>
        <source>Next family</source>
        <translation>次のファミリー</translation>
    </message>
    <message>
        <source>First sound of the next family (main encoder of the MiniLab pressed)</source>
        <translation>次のファミリーの最初の音色（MiniLab のメインエンコーダーを押す）</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>音色</translation>
    </message>
    <message>
        <source>Drum kit of the &amp;pads:</source>
        <translation>パッドのドラムキット(&amp;P)：</translation>
    </message>
    <message>
        <source>Fader %1 of the MiniLab</source>
        <translation>MiniLab のフェーダー %1</translation>
    </message>
    <message>
        <source>Chrom. perc.</source>
        <translation>クロマチック・パーカッション</translation>
    </message>
    <message>
        <source>Flutes</source>
        <translation>フルート</translation>
    </message>
    <message>
        <source>Synth FX</source>
        <translation>シンセエフェクト</translation>
    </message>
    <message>
        <source>Sound FX</source>
        <translation>効果音</translation>
    </message>
    <message>
        <source>Cutoff</source>
        <translation>カットオフ</translation>
    </message>
    <message>
        <source>Resonance</source>
        <translation>レゾナンス</translation>
    </message>
    <message>
        <source>Attack</source>
        <translation>アタック</translation>
    </message>
    <message>
        <source>Release</source>
        <translation>リリース</translation>
    </message>
    <message>
        <source>Keys reverb</source>
        <translation>鍵盤リバーブ</translation>
    </message>
    <message>
        <source>Keys chorus</source>
        <translation>鍵盤コーラス</translation>
    </message>
    <message>
        <source>Second volume</source>
        <translation>2音色目の音量</translation>
    </message>
    <message>
        <source>Favourites</source>
        <translation>お気に入り</translation>
    </message>
    <message>
        <source>Star this sound: the favourites come first in the list, and the main encoder&apos;s press reaches them after the last family</source>
        <translation>この音色に星を付ける：お気に入りはリストの先頭に並び、メインエンコーダーを押すと最後の分類の次にお気に入りへ移ります</translation>
    </message>
    <message>
        <source>Favourite</source>
        <translation>お気に入り</translation>
    </message>
    <message>
        <source>The chosen output %1 is not there: playing on the default output.</source>
        <translation>選択した出力 %1 が見つかりません。既定の出力で再生します。</translation>
    </message>
    <message>
        <source>Sound output...</source>
        <translation>音声出力...</translation>
    </message>
    <message>
        <source>Sound system, device and latency</source>
        <translation>サウンドシステム、デバイス、レイテンシ</translation>
    </message>
</context>
<context>
    <name>SurfaceView</name>
    <message>
        <source>MiniLab 3 view</source>
        <translation>MiniLab 3 ビュー</translation>
    </message>
    <message>
        <source>Shows the knobs, faders, pads and keys of the MiniLab 3 as you play them.</source>
        <translation>演奏中の MiniLab 3 のノブ、フェーダー、パッド、鍵盤を表示します。</translation>
    </message>
    <message>
        <source>Sustain</source>
        <translation>サステイン</translation>
    </message>
    <message>
        <source>Pads - bank A (1-8)</source>
        <translation>パッド - バンク A (1-8)</translation>
    </message>
    <message>
        <source>Pads - bank B (9-16)</source>
        <translation>パッド - バンク B (9-16)</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>ピッチ</translation>
    </message>
    <message>
        <source>Mod</source>
        <translation>Mod</translation>
    </message>
    <message>
        <source>Plug in your MiniLab 3</source>
        <translation>MiniLab 3 を接続してください</translation>
    </message>
    <message>
        <source>Recording a loop: %1 s</source>
        <translation>ループを録音中：%1 秒</translation>
    </message>
    <message>
        <source>Adding a layer: %1 s</source>
        <translation>レイヤーを追加中：%1 秒</translation>
    </message>
    <message>
        <source>Loop of %1 s, playing</source>
        <translation>%1 秒のループを再生中</translation>
    </message>
    <message>
        <source>Loop of %1 s, playing once</source>
        <translation>%1 秒のループを1回再生</translation>
    </message>
    <message>
        <source>Loop of %1 s, stopped</source>
        <translation>%1 秒のループ（停止中）</translation>
    </message>
    <message>
        <source>Looper: press Record</source>
        <translation>ルーパー：録音ボタンで開始</translation>
    </message>
    <message>
        <source>Counting in one bar</source>
        <translation>1小節のカウントイン中</translation>
    </message>
    <message>
        <source>Transpose %1</source>
        <translation>トランスポーズ %1</translation>
    </message>
</context>
<context>
    <name>Updater</name>
    <message>
        <source>%1 bytes received out of %2</source>
        <translation>%2 バイト中 %1 バイトを受信</translation>
    </message>
    <message>
        <source>the SHA-256 checksum does not match the release</source>
        <translation>SHA-256 チェックサムがリリースのものと一致しません</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>アップデートの確認</translation>
    </message>
    <message>
        <source>Could not check for updates: %1</source>
        <translation>アップデートを確認できませんでした：%1</translation>
    </message>
    <message>
        <source>%1 is not a secure (HTTPS) address.</source>
        <translation>%1 は安全な（HTTPS の）アドレスではありません。</translation>
    </message>
    <message>
        <source>no version has been published yet.</source>
        <translation>まだ公開されたバージョンはありません。</translation>
    </message>
    <message>
        <source>The server&apos;s answer could not be read: %1</source>
        <translation>サーバーの応答を読み取れませんでした：%1</translation>
    </message>
    <message>
        <source>Kalimbrosia is up to date (version %1).</source>
        <translation>Kalimbrosia は最新です（バージョン %1）。</translation>
    </message>
    <message>
        <source>Update available</source>
        <translation>アップデートがあります</translation>
    </message>
    <message>
        <source>&lt;b&gt;Kalimbrosia %1&lt;/b&gt; is available.&lt;br&gt;You have version %2.</source>
        <translation>&lt;b&gt;Kalimbrosia %1&lt;/b&gt; が利用できます。&lt;br&gt;現在のバージョンは %2 です。</translation>
    </message>
    <message>
        <source>What&apos;s new:</source>
        <translation>更新内容：</translation>
    </message>
    <message>
        <source>Install now? Kalimbrosia will close and start again.</source>
        <translation>今すぐインストールしますか？Kalimbrosia は終了して再起動します。</translation>
    </message>
    <message>
        <source>Open the download page?</source>
        <translation>ダウンロードページを開きますか？</translation>
    </message>
    <message>
        <source>Skip this version (do not offer it again at start-up)</source>
        <translation>このバージョンをスキップ（起動時に再度表示しない）</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>インストール</translation>
    </message>
    <message>
        <source>Open the page</source>
        <translation>ページを開く</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>後で</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>アップデート</translation>
    </message>
    <message>
        <source>The folder of Kalimbrosia (%1) cannot be written to: download the new version from the page that will open.</source>
        <translation>Kalimbrosia のフォルダー（%1）に書き込めません：これから開くページから新しいバージョンをダウンロードしてください。</translation>
    </message>
    <message>
        <source>Downloading Kalimbrosia %1...</source>
        <translation>Kalimbrosia %1 をダウンロードしています...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>%1 に書き込めませんでした：%2</translation>
    </message>
    <message>
        <source>Incomplete download (%1). Nothing was changed.</source>
        <translation>ダウンロードが完了しませんでした（%1）。何も変更されていません。</translation>
    </message>
    <message>
        <source>The download could not be saved.</source>
        <translation>ダウンロードしたファイルを保存できませんでした。</translation>
    </message>
    <message>
        <source>Could not rename the downloaded file to %1.</source>
        <translation>ダウンロードしたファイルの名前を %1 に変更できませんでした。</translation>
    </message>
    <message>
        <source>Installation postponed. The file is ready: %1</source>
        <translation>インストールを延期しました。ファイルは準備できています：%1</translation>
    </message>
    <message>
        <source>New version downloaded but it could not be started: %1</source>
        <translation>新しいバージョンをダウンロードしましたが、起動できませんでした：%1</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>ディスクがいっぱいです</translation>
    </message>
    <message>
        <source>the connection ended before the answer</source>
        <translation>応答の途中で接続が切れました</translation>
    </message>
    <message>
        <source>the server answered %1 %2</source>
        <translation>サーバーの応答：%1 %2</translation>
    </message>
    <message>
        <source>the server sent nothing for %1 seconds</source>
        <translation>サーバーから %1 秒間何も届きませんでした</translation>
    </message>
    <message>
        <source>the server took longer than %1 seconds</source>
        <translation>サーバーの応答に %1 秒以上かかりました</translation>
    </message>
    <message>
        <source>the server&apos;s header is too long</source>
        <translation>サーバーの応答ヘッダーが長すぎます</translation>
    </message>
    <message>
        <source>the server&apos;s answer is not a readable HTTP answer</source>
        <translation>サーバーの応答は読み取れる HTTP 応答ではありません</translation>
    </message>
    <message>
        <source>the server sends more than %1</source>
        <translation>サーバーが %1 を超えるデータを送ってきます</translation>
    </message>
    <message>
        <source>the server sends on to an address that is not HTTPS</source>
        <translation>サーバーが HTTPS ではないアドレスへ転送しようとしています</translation>
    </message>
    <message>
        <source>the server sends on too many times</source>
        <translation>サーバーの転送が多すぎます</translation>
    </message>
    <message>
        <source>A check for updates is already running. Its result will be shown when it ends, within a minute at the latest.</source>
        <translation>アップデートの確認はすでに実行中です。終わりしだい結果を表示します（遅くとも 1 分以内）。</translation>
    </message>
    <message>
        <source>&lt;b&gt;Kalimbrosia %1&lt;/b&gt; (%3) is available.&lt;br&gt;You have version %2.</source>
        <translation>&lt;b&gt;Kalimbrosia %1&lt;/b&gt;（%3）が利用できます。&lt;br&gt;現在のバージョンは %2 です。</translation>
    </message>
    <message>
        <source>There is not enough free space in %1 for the new version: it needs %2 and %3 are free. Nothing was changed.</source>
        <translation>%1 に新しいバージョンを置く空き容量が足りません。必要なのは %2、空きは %3 です。何も変更されていません。</translation>
    </message>
    <message>
        <source>The disk is full: the new version could not be saved in %1. Nothing was changed.</source>
        <translation>ディスクがいっぱいのため、新しいバージョンを %1 に保存できませんでした。何も変更されていません。</translation>
    </message>
</context>
</TS>
