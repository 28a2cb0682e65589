<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>DiagnosticDialog</name>
    <message>
        <source>MIDI diagnostic</source>
        <translation>MIDI-Diagnose</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Stops adding messages to the list (the keyboard keeps working).</source>
        <translation>Fügt der Liste keine Meldungen mehr hinzu (das Keyboard spielt weiter).</translation>
    </message>
    <message>
        <source>Ask the keyboard who it is</source>
        <translation>Keyboard nach seiner Identität fragen</translation>
    </message>
    <message>
        <source>Sends the MIDI identity request: the answer shows the model and the firmware version.</source>
        <translation>Sendet die MIDI-Identitätsanfrage: Die Antwort zeigt das Modell und die Firmware-Version.</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Copy all</source>
        <translation>Alles kopieren</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Speichern...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Save the MIDI diagnostic</source>
        <translation>MIDI-Diagnose speichern</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <translation>Gespeichert unter %1</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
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
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Play</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Loop</translation>
    </message>
    <message>
        <source>Tap tempo</source>
        <translation>Tap-Tempo</translation>
    </message>
    <message>
        <source>Ready to play</source>
        <translation>Spielbereit</translation>
    </message>
    <message>
        <source>No sound output</source>
        <translation>Keine Tonausgabe</translation>
    </message>
    <message>
        <source>Pads</source>
        <translation>Pads</translation>
    </message>
    <message>
        <source>No sounds</source>
        <translation>Keine Sounds</translation>
    </message>
    <message>
        <source>Fader %1</source>
        <translation>Fader %1</translation>
    </message>
    <message>
        <source>Knob %1</source>
        <translation>Regler %1</translation>
    </message>
    <message>
        <source>Reconnect</source>
        <translation>Neu verbinden</translation>
    </message>
    <message>
        <source>Closes the connection to the keyboard and searches for it again.</source>
        <translation>Schließt die Verbindung zum Keyboard und sucht es erneut.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Keyboard</source>
        <translation>&amp;Keyboard</translation>
    </message>
    <message>
        <source>&amp;Reconnect</source>
        <translation>&amp;Neu verbinden</translation>
    </message>
    <message>
        <source>MIDI &amp;diagnostic...</source>
        <translation>MIDI-&amp;Diagnose...</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Sprache</translation>
    </message>
    <message>
        <source>Automatic (language of the system)</source>
        <translation>Automatisch (Sprache des Systems)</translation>
    </message>
    <message>
        <source>Help translate Kalimbrosia...</source>
        <translation>Beim Übersetzen von Kalimbrosia helfen...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Check for &amp;updates...</source>
        <translation>Nach &amp;Updates suchen...</translation>
    </message>
    <message>
        <source>Check for updates at start-up</source>
        <translation>Beim Start nach Updates suchen</translation>
    </message>
    <message>
        <source>&amp;Report a problem...</source>
        <translation>&amp;Problem melden...</translation>
    </message>
    <message>
        <source>&amp;About Kalimbrosia</source>
        <translation>Ü&amp;ber Kalimbrosia</translation>
    </message>
    <message>
        <source>none found</source>
        <translation>keine gefunden</translation>
    </message>
    <message>
        <source>About Kalimbrosia</source>
        <translation>Über Kalimbrosia</translation>
    </message>
    <message>
        <source>Turns an Arturia MiniLab 3 into an instrument of its own: play General MIDI sounds and drums, without a DAW.</source>
        <translation>Macht aus einem Arturia MiniLab 3 ein eigenständiges Instrument: General-MIDI-Sounds und Schlagzeug spielen, ohne DAW.</translation>
    </message>
    <message>
        <source>Made with Qt (The Qt Company and contributors), FluidSynth (Peter Hanappe, Josh Green, Tom Moebert and contributors), RtMidi and RtAudio (Gary P. Scavone and contributors).</source>
        <translation>Erstellt mit Qt (The Qt Company und Mitwirkende), FluidSynth (Peter Hanappe, Josh Green, Tom Moebert und Mitwirkende), RtMidi und RtAudio (Gary P. Scavone und Mitwirkende).</translation>
    </message>
    <message>
        <source>The sounds come from a SoundFont bank: FluidR3_GM by Frank Wen, TimGM6mb by Tim Brechbill or GeneralUser GS by S. Christian Collins, whichever is installed. Bank in use: %1</source>
        <translation>Die Sounds stammen aus einer SoundFont-Bank: FluidR3_GM von Frank Wen, TimGM6mb von Tim Brechbill oder GeneralUser GS von S. Christian Collins, je nachdem, welche installiert ist. Verwendete Bank: %1</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>The keyboard seems to be used by another program: close the other music software (Analog Lab, your DAW...) then click Reconnect.</source>
        <translation>Das Keyboard wird anscheinend von einem anderen Programm verwendet: Schließen Sie die andere Musiksoftware (Analog Lab, Ihre DAW...) und klicken Sie dann auf „Neu verbinden“.</translation>
    </message>
    <message>
        <source>No MIDI system is available on this computer.</source>
        <translation>Auf diesem Computer ist kein MIDI-System verfügbar.</translation>
    </message>
    <message>
        <source>Looking for your MiniLab 3... Plug it in with its USB cable.</source>
        <translation>Suche nach Ihrem MiniLab 3... Schließen Sie es mit seinem USB-Kabel an.</translation>
    </message>
    <message>
        <source>Your %1 is not in DAW mode: press Shift + Pad 3 until its display shows DAW.</source>
        <translation>Ihr %1 ist nicht im DAW-Modus: Drücken Sie Shift + Pad 3, bis sein Display DAW anzeigt.</translation>
    </message>
    <message>
        <source>%1 connected.</source>
        <translation>%1 verbunden.</translation>
    </message>
    <message>
        <source>Firmware %1.</source>
        <translation>Firmware %1.</translation>
    </message>
    <message>
        <source>Its display and lights cannot be reached (no MIDI output).</source>
        <translation>Display und Leuchten sind nicht erreichbar (kein MIDI-Ausgang).</translation>
    </message>
    <message>
        <source>MIDI problem: %1</source>
        <translation>MIDI-Problem: %1</translation>
    </message>
    <message>
        <source>Rec %1 s</source>
        <translation>Aufnahme %1 s</translation>
    </message>
    <message>
        <source>Overdub %1 s</source>
        <translation>Overdub %1 s</translation>
    </message>
    <message>
        <source>Playing, looped</source>
        <translation>Spielt im Loop</translation>
    </message>
    <message>
        <source>Playing once</source>
        <translation>Spielt einmal</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Gestoppt</translation>
    </message>
    <message>
        <source>Loop: repeat</source>
        <translation>Loop: endlos</translation>
    </message>
    <message>
        <source>Loop: play once</source>
        <translation>Loop: einmal</translation>
    </message>
    <message>
        <source>Tap again</source>
        <translation>Nochmal tippen</translation>
    </message>
    <message>
        <source>%1 BPM</source>
        <translation>Tempo %1</translation>
    </message>
    <message>
        <source>Loop cleared</source>
        <translation>Loop gelöscht</translation>
    </message>
    <message>
        <source>No loop yet</source>
        <translation>Noch kein Loop</translation>
    </message>
    <message>
        <source>&amp;Save last take...</source>
        <translation>Letzten Take &amp;speichern...</translation>
    </message>
    <message>
        <source>Save &amp;everything played...</source>
        <translation>&amp;Alles Gespielte speichern...</translation>
    </message>
    <message>
        <source>L&amp;ooper</source>
        <translation>&amp;Looper</translation>
    </message>
    <message>
        <source>&amp;Record</source>
        <translation>&amp;Aufnahme</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Wiedergabe</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Stopp</translation>
    </message>
    <message>
        <source>Play round and round (&amp;Loop)</source>
        <translation>Im &amp;Loop abspielen</translation>
    </message>
    <message>
        <source>&amp;Tap tempo</source>
        <translation>&amp;Tap-Tempo</translation>
    </message>
    <message>
        <source>Nothing has been played yet.</source>
        <translation>Es wurde noch nichts gespielt.</translation>
    </message>
    <message>
        <source>Save last take</source>
        <translation>Letzten Take speichern</translation>
    </message>
    <message>
        <source>Save everything played</source>
        <translation>Alles Gespielte speichern</translation>
    </message>
    <message>
        <source>MIDI files (*.mid)</source>
        <translation>MIDI-Dateien (*.mid)</translation>
    </message>
    <message>
        <source>The file could not be saved: %1</source>
        <translation>Die Datei konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Pad %1, vel. %2</source>
        <translation>Pad %1, Vel. %2</translation>
    </message>
    <message>
        <source>Bank A: basics</source>
        <translation>Bank A: Basis</translation>
    </message>
    <message>
        <source>Bank B: extras</source>
        <translation>Bank B: Extras</translation>
    </message>
    <message>
        <source>The file is too large for a loop.</source>
        <translation>Die Datei ist für eine Schleife zu groß.</translation>
    </message>
    <message>
        <source>This is not a MIDI file.</source>
        <translation>Dies ist keine MIDI-Datei.</translation>
    </message>
    <message>
        <source>Only MIDI files of format 0 or 1 can be read.</source>
        <translation>Nur MIDI-Dateien im Format 0 oder 1 können gelesen werden.</translation>
    </message>
    <message>
        <source>The MIDI file is cut short.</source>
        <translation>Die MIDI-Datei ist unvollständig.</translation>
    </message>
    <message>
        <source>The MIDI file is damaged.</source>
        <translation>Die MIDI-Datei ist beschädigt.</translation>
    </message>
    <message>
        <source>The MIDI file holds no track.</source>
        <translation>Die MIDI-Datei enthält keine Spur.</translation>
    </message>
    <message>
        <source>The MIDI file is too short for a loop.</source>
        <translation>Die MIDI-Datei ist für eine Schleife zu kurz.</translation>
    </message>
    <message>
        <source>The MIDI file plays no notes.</source>
        <translation>Die MIDI-Datei spielt keine Noten.</translation>
    </message>
    <message>
        <source>Count-in</source>
        <translation>Vorzähler</translation>
    </message>
    <message>
        <source>Nothing to undo</source>
        <translation>Keine Ebene mehr</translation>
    </message>
    <message>
        <source>Layer undone</source>
        <translation>Ebene entfernt</translation>
    </message>
    <message>
        <source>Nothing to redo</source>
        <translation>Nichts zu holen</translation>
    </message>
    <message>
        <source>Layer redone</source>
        <translation>Ebene wieder da</translation>
    </message>
    <message>
        <source>Click: off</source>
        <translation>Klick: aus</translation>
    </message>
    <message>
        <source>Click: on</source>
        <translation>Klick: an</translation>
    </message>
    <message>
        <source>Count-in: off</source>
        <translation>Vorzähler: aus</translation>
    </message>
    <message>
        <source>Count-in: on</source>
        <translation>Vorzähler: an</translation>
    </message>
    <message>
        <source>Save the loop</source>
        <translation>Schleife speichern</translation>
    </message>
    <message>
        <source>There is no loop yet.</source>
        <translation>Es gibt noch keine Schleife.</translation>
    </message>
    <message>
        <source>Load a loop</source>
        <translation>Schleife laden</translation>
    </message>
    <message>
        <source>MIDI files (*.mid *.midi)</source>
        <translation>MIDI-Dateien (*.mid *.midi)</translation>
    </message>
    <message>
        <source>The loop could not be loaded: %1</source>
        <translation>Die Schleife konnte nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>Sa&amp;ve the loop as a MIDI file...</source>
        <translation>Schleife als MIDI-Datei s&amp;ichern...</translation>
    </message>
    <message>
        <source>Load a loop from a MIDI &amp;file...</source>
        <translation>Schleife aus MIDI-Datei la&amp;den...</translation>
    </message>
    <message>
        <source>&amp;Undo last layer</source>
        <translation>Letzte Ebene &amp;rückgängig</translation>
    </message>
    <message>
        <source>Re&amp;do layer</source>
        <translation>Ebene wieder&amp;herstellen</translation>
    </message>
    <message>
        <source>&amp;Click at the tempo</source>
        <translation>&amp;Klick im Tempo</translation>
    </message>
    <message>
        <source>Count &amp;in a bar before recording</source>
        <translation>Vor der Aufnahme einen Takt &amp;vorzählen</translation>
    </message>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation>%1 ist bereits vorhanden. Ersetzen?</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Ersetzen</translation>
    </message>
    <message>
        <source>Take not saved</source>
        <translation>Aufnahme nicht gespeichert</translation>
    </message>
    <message>
        <source>Open a sound bank</source>
        <translation>Klangbank öffnen</translation>
    </message>
    <message>
        <source>SoundFont banks (*.sf2 *.sf3)</source>
        <translation>SoundFont-Bänke (*.sf2 *.sf3)</translation>
    </message>
    <message>
        <source>&amp;Open sound bank...</source>
        <translation>Klangbank ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>Recent sound &amp;banks</source>
        <translation>Zuletzt geöffnete &amp;Klangbänke</translation>
    </message>
    <message>
        <source>%1 is not a sound bank that can be played (%2). The sounds stay those of %3.</source>
        <translation>%1 ist keine spielbare Klangbank (%2). Die Klänge bleiben die von %3.</translation>
    </message>
    <message>
        <source>no bank</source>
        <translation>keiner Bank</translation>
    </message>
    <message>
        <source>&amp;Automatic (a MiniLab or KeyLab first, else any keyboard)</source>
        <translation>&amp;Automatisch (zuerst ein MiniLab oder KeyLab, sonst jede Tastatur)</translation>
    </message>
    <message>
        <source>%1 plays the sounds. It has no display: the sound and the controls are shown here.</source>
        <translation>%1 spielt die Klänge. Sie hat kein Display: Klang und Regler werden hier angezeigt.</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Klang</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Spielweise</translation>
    </message>
    <message>
        <source>Sound &amp;output...</source>
        <translation>&amp;Tonausgabe...</translation>
    </message>
    <message>
        <source>Loading the sound bank %1...</source>
        <translation>Klangbank %1 wird geladen...</translation>
    </message>
    <message>
        <source>Main encoder: turn to change the sound, press for the next family. Pads: drums. Faders: volume, reverb, chorus, drums. Knobs 1 and 2: volume and pan of the keys; knobs 3 to 8: their cutoff, resonance, attack, release, reverb and chorus. Record starts a loop and, while it plays, adds a layer; Play plays it; Stop stops it (twice clears it); Loop plays it round and round or once; Tap tempo sets the tempo of saved files. Everything you play is kept: File, Save last take.</source>
        <translation>Haupt-Encoder: drehen wechselt den Sound, drücken springt zur nächsten Familie. Pads: Schlagzeug. Fader: Lautstärke, Hall, Chorus, Schlagzeug. Regler 1 und 2: Lautstärke und Panorama der Tasten; Regler 3 bis 8: ihr Filter-Cutoff, ihre Resonanz, ihr Einschwingen (Attack), ihr Ausklingen (Release), Hall und Chorus. Aufnahme startet einen Loop und fügt beim Abspielen eine Schicht hinzu; Wiedergabe spielt ihn ab; Stopp hält ihn an (zweimal löscht ihn); Loop spielt ihn endlos oder einmal; Tap-Tempo setzt das Tempo gespeicherter Dateien. Alles, was Sie spielen, wird aufbewahrt: Datei, Letzten Take speichern.</translation>
    </message>
</context>
<context>
    <name>OutputSettingsDialog</name>
    <message>
        <source>Requested: %1 ms.</source>
        <translation>Angefordert: %1 ms.</translation>
    </message>
    <message>
        <source>Obtained now: the sound output is not running.</source>
        <translation>Jetzt erhalten: die Tonausgabe läuft nicht.</translation>
    </message>
    <message>
        <source>%1 frames: cannot be opened (%2).</source>
        <translation>%1 Frames: kann nicht geöffnet werden (%2).</translation>
    </message>
    <message>
        <source>holds</source>
        <translation>hält</translation>
    </message>
    <message>
        <source>does not hold</source>
        <translation>hält nicht</translation>
    </message>
    <message>
        <source>%1 frames: %2 of %3 buffers missing and %4 late with 16 voices, %5 missing and %6 late with a bare stream; %7.</source>
        <translation>%1 Frames: %2 von %3 Puffern fehlen und %4 zu spät mit 16 Stimmen, %5 fehlen und %6 zu spät mit einem leeren Stream; %7.</translation>
    </message>
    <message>
        <source>The lowest safe period here is %1 frames: press OK to use it.</source>
        <translation>Die kleinste sichere Periode ist hier %1 Frames: drücken Sie OK, um sie zu verwenden.</translation>
    </message>
    <message>
        <source>No period held: keep the current one.</source>
        <translation>Keine Periode hielt: behalten Sie die aktuelle.</translation>
    </message>
    <message>
        <source>Playing each period with 16 voices and with a bare stream; this takes up to a minute and the keyboard is silent meanwhile...</source>
        <translation>Jede Periode wird mit 16 Stimmen und mit einem leeren Stream gespielt; das dauert bis zu einer Minute, und das Keyboard ist so lange stumm...</translation>
    </message>
    <message>
        <source>Automatic (PulseAudio or PipeWire, else ALSA)</source>
        <translation>Automatisch (PulseAudio oder PipeWire, sonst ALSA)</translation>
    </message>
    <message>
        <source>PulseAudio (also PipeWire&apos;s PulseAudio service)</source>
        <translation>PulseAudio (auch der PulseAudio-Dienst von PipeWire)</translation>
    </message>
    <message>
        <source>ALSA, straight to the sound card</source>
        <translation>ALSA, direkt zur Soundkarte</translation>
    </message>
    <message>
        <source>Default output (follows the system&apos;s choice)</source>
        <translation>Standardausgabe (folgt der Wahl des Systems)</translation>
    </message>
    <message>
        <source>Sound output</source>
        <translation>Tonausgabe</translation>
    </message>
    <message>
        <source>&amp;Sound system:</source>
        <translation>&amp;Soundsystem:</translation>
    </message>
    <message>
        <source>&amp;Device:</source>
        <translation>&amp;Gerät:</translation>
    </message>
    <message>
        <source>Sample &amp;rate:</source>
        <translation>Abtast&amp;rate:</translation>
    </message>
    <message>
        <source>&amp;Period (frames):</source>
        <translation>&amp;Periode (Frames):</translation>
    </message>
    <message>
        <source>Number of p&amp;eriods:</source>
        <translation>&amp;Anzahl der Perioden:</translation>
    </message>
    <message>
        <source>S&amp;teady timing (every note exactly one period after the key)</source>
        <translation>Gleichmäßiges &amp;Timing (jede Note genau eine Periode nach der Taste)</translation>
    </message>
    <message>
        <source>&amp;Find the lowest safe latency</source>
        <translation>Kleinste sichere Latenz &amp;finden</translation>
    </message>
    <message>
        <source>The device&apos;s own</source>
        <translation>Die des Geräts</translation>
    </message>
    <message>
        <source>Obtained now, at %1 x %2 frames: %3 ms (as the sound server or device reports it).</source>
        <translation>Jetzt erhalten, bei %1 x %2 Frames: %3 ms (wie vom Soundserver oder Gerät gemeldet).</translation>
    </message>
</context>
<context>
    <name>PlayingPanel</name>
    <message>
        <source>Linear</source>
        <translation>Gleichmäßig</translation>
    </message>
    <message>
        <source>Soft</source>
        <translation>Weich</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>Hart</translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation>Fest</translation>
    </message>
    <message>
        <source>Calibrated</source>
        <translation>Kalibriert</translation>
    </message>
    <message>
        <source>One sound</source>
        <translation>Ein Sound</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>Geteilt</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>Geschichtet</translation>
    </message>
    <message>
        <source>Transpose</source>
        <translation>Transponieren</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Tasten</translation>
    </message>
    <message>
        <source>Split key</source>
        <translation>Teilungstaste</translation>
    </message>
    <message>
        <source>Keys touch</source>
        <translation>Tasten-Anschlag</translation>
    </message>
    <message>
        <source>Pads touch</source>
        <translation>Pad-Anschlag</translation>
    </message>
    <message>
        <source>Encoder</source>
        <translation>Drehregler</translation>
    </message>
    <message>
        <source>Press the key that starts the upper part.</source>
        <translation>Drücken Sie die Taste, mit der der obere Teil beginnt.</translation>
    </message>
    <message>
        <source>Calibration: strike softly (%1 to go).</source>
        <translation>Kalibrierung: sanft anschlagen (noch %1).</translation>
    </message>
    <message>
        <source>Calibration: now strike hard (%1 to go).</source>
        <translation>Kalibrierung: jetzt kräftig anschlagen (noch %1).</translation>
    </message>
    <message>
        <source>Calibrated: soft strikes now play softly, hard ones reach the top.</source>
        <translation>Kalibriert: Sanfte Anschläge klingen jetzt leise, kräftige erreichen das Maximum.</translation>
    </message>
    <message>
        <source>Split key: %1 (press to set)</source>
        <translation>Teilungstaste: %1 (zum Festlegen drücken)</translation>
    </message>
    <message>
        <source>Touch</source>
        <translation>Anschlag</translation>
    </message>
    <message>
        <source> semitones</source>
        <translation> Halbtöne</translation>
    </message>
    <message>
        <source>Volume of the second sound</source>
        <translation>Lautstärke des zweiten Sounds</translation>
    </message>
    <message>
        <source>Velocity of every strike with Fixed</source>
        <translation>Anschlagstärke jedes Anschlags bei „Fest“</translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation>Kalibrieren</translation>
    </message>
    <message>
        <source>Strike softly a few times, then hard: the curve is fitted to your touch</source>
        <translation>Ein paar Mal sanft, dann kräftig anschlagen: Die Kurve wird an Ihren Anschlag angepasst</translation>
    </message>
    <message>
        <source>Transpose:</source>
        <translation>Transponieren:</translation>
    </message>
    <message>
        <source>Sounds:</source>
        <translation>Klänge:</translation>
    </message>
    <message>
        <source>Second sound:</source>
        <translation>Zweiter Sound:</translation>
    </message>
    <message>
        <source>Pads:</source>
        <translation>Schlagflächen:</translation>
    </message>
    <message>
        <source>Keys:</source>
        <translation>Tasten:</translation>
    </message>
</context>
<context>
    <name>SoundPanel</name>
    <message>
        <source>Pianos</source>
        <translation>Klaviere</translation>
    </message>
    <message>
        <source>Chromatic percussion</source>
        <translation>Chromatische Perkussion</translation>
    </message>
    <message>
        <source>Organs</source>
        <translation>Orgeln</translation>
    </message>
    <message>
        <source>Guitars</source>
        <translation>Gitarren</translation>
    </message>
    <message>
        <source>Basses</source>
        <translation>Bässe</translation>
    </message>
    <message>
        <source>Strings</source>
        <translation>Streicher</translation>
    </message>
    <message>
        <source>Ensembles</source>
        <translation>Ensembles</translation>
    </message>
    <message>
        <source>Brass</source>
        <translation>Blechbläser</translation>
    </message>
    <message>
        <source>Reeds</source>
        <translation>Holzbläser</translation>
    </message>
    <message>
        <source>Pipes and flutes</source>
        <translation>Flöten</translation>
    </message>
    <message>
        <source>Synth leads</source>
        <translation>Synth-Leads</translation>
    </message>
    <message>
        <source>Synth pads</source>
        <translation>Synth-Pads</translation>
    </message>
    <message>
        <source>Synth effects</source>
        <translation>Synth-Effekte</translation>
    </message>
    <message>
        <source>World</source>
        <translation>Weltmusik</translation>
    </message>
    <message>
        <source>Percussion</source>
        <translation>Perkussion</translation>
    </message>
    <message>
        <source>Sound effects</source>
        <translation>Soundeffekte</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Reverb</source>
        <translation>Hall</translation>
    </message>
    <message>
        <source>Chorus</source>
        <translation>Chorus</translation>
    </message>
    <message>
        <source>Drums</source>
        <translation>Schlagzeug</translation>
    </message>
    <message>
        <source>Keys volume</source>
        <translation>Tasten-Pegel</translation>
    </message>
    <message>
        <source>Keys pan</source>
        <translation>Tasten-Panorama</translation>
    </message>
    <message>
        <source>Kick 2</source>
        <translation>Bassdrum 2</translation>
    </message>
    <message>
        <source>Kick</source>
        <translation>Bassdrum</translation>
    </message>
    <message>
        <source>Side stick</source>
        <translation>Sidestick</translation>
    </message>
    <message>
        <source>Snare</source>
        <translation>Snare</translation>
    </message>
    <message>
        <source>Hand clap</source>
        <translation>Handclap</translation>
    </message>
    <message>
        <source>Snare 2</source>
        <translation>Snare 2</translation>
    </message>
    <message>
        <source>Low floor tom</source>
        <translation>Standtom tief</translation>
    </message>
    <message>
        <source>Closed hi-hat</source>
        <translation>Hi-Hat zu</translation>
    </message>
    <message>
        <source>High floor tom</source>
        <translation>Standtom hoch</translation>
    </message>
    <message>
        <source>Pedal hi-hat</source>
        <translation>Hi-Hat Pedal</translation>
    </message>
    <message>
        <source>Low tom</source>
        <translation>Tom tief</translation>
    </message>
    <message>
        <source>Open hi-hat</source>
        <translation>Hi-Hat offen</translation>
    </message>
    <message>
        <source>Low-mid tom</source>
        <translation>Tom tief-mittel</translation>
    </message>
    <message>
        <source>High-mid tom</source>
        <translation>Tom hoch-mittel</translation>
    </message>
    <message>
        <source>Crash cymbal</source>
        <translation>Crash-Becken</translation>
    </message>
    <message>
        <source>High tom</source>
        <translation>Tom hoch</translation>
    </message>
    <message>
        <source>Ride cymbal</source>
        <translation>Ride-Becken</translation>
    </message>
    <message>
        <source>Chinese cymbal</source>
        <translation>China-Becken</translation>
    </message>
    <message>
        <source>Ride bell</source>
        <translation>Ride-Kuppe</translation>
    </message>
    <message>
        <source>Tambourine</source>
        <translation>Tamburin</translation>
    </message>
    <message>
        <source>Splash cymbal</source>
        <translation>Splash-Becken</translation>
    </message>
    <message>
        <source>Cowbell</source>
        <translation>Kuhglocke</translation>
    </message>
    <message>
        <source>Crash cymbal 2</source>
        <translation>Crash-Becken 2</translation>
    </message>
    <message>
        <source>%1 - sound %2 of %3</source>
        <translation>%1 - Sound %2 von %3</translation>
    </message>
    <message>
        <source>Sound: starting...</source>
        <translation>Audio: wird gestartet...</translation>
    </message>
    <message>
        <source>No sound bank found: reinstall Kalimbrosia (or set the KALIMBROSIA_SOUNDS variable to a folder of .sf2 files).</source>
        <translation>Keine Soundbank gefunden: Installieren Sie Kalimbrosia neu (oder setzen Sie die Variable KALIMBROSIA_SOUNDS auf einen Ordner mit .sf2-Dateien).</translation>
    </message>
    <message>
        <source>The sound bank %1 cannot be read: %2</source>
        <translation>Die Soundbank %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>No sound output found: plug in headphones or speakers. Kalimbrosia tries again every few seconds.</source>
        <translation>Keine Audioausgabe gefunden: Schließen Sie Kopfhörer oder Lautsprecher an. Kalimbrosia versucht es alle paar Sekunden erneut.</translation>
    </message>
    <message>
        <source>The sound output cannot be used (%1). Close the programs that may hold it; Kalimbrosia tries again every few seconds.</source>
        <translation>Die Audioausgabe kann nicht verwendet werden (%1). Schließen Sie Programme, die sie belegen könnten; Kalimbrosia versucht es alle paar Sekunden erneut.</translation>
    </message>
    <message>
        <source>Sound: %1 (%2), %3 kHz, latency about %4 ms.</source>
        <translation>Audio: %1 (%2), %3 kHz, Latenz etwa %4 ms.</translation>
    </message>
    <message>
        <source>No sound</source>
        <translation>Kein Sound</translation>
    </message>
    <message>
        <source>Sound of the keys</source>
        <translation>Sound der Tasten</translation>
    </message>
    <message>
        <source>Drums and mix</source>
        <translation>Schlagzeug und Mix</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Vorheriger</translation>
    </message>
    <message>
        <source>Previous sound (main encoder of the MiniLab turned left)</source>
        <translation>Vorheriger Sound (Haupt-Encoder des MiniLab nach links gedreht)</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Nächster</translation>
    </message>
    <message>
        <source>Next sound (main encoder of the MiniLab turned right)</source>
        <translation>Nächster Sound (Haupt-Encoder des MiniLab nach rechts gedreht)</translation>
    </message>
    <message>
        <source>Next family</source>
        <translation>Nächste Familie</translation>
    </message>
    <message>
        <source>First sound of the next family (main encoder of the MiniLab pressed)</source>
        <translation>Erster Sound der nächsten Familie (Haupt-Encoder des MiniLab gedrückt)</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>Soundliste</translation>
    </message>
    <message>
        <source>Drum kit of the &amp;pads:</source>
        <translation>Drumkit der &amp;Pads:</translation>
    </message>
    <message>
        <source>Fader %1 of the MiniLab</source>
        <translation>Fader %1 des MiniLab</translation>
    </message>
    <message>
        <source>Chrom. perc.</source>
        <translation>Chrom. Perk.</translation>
    </message>
    <message>
        <source>Flutes</source>
        <translation>Flöten</translation>
    </message>
    <message>
        <source>Synth FX</source>
        <translation>Synth-FX</translation>
    </message>
    <message>
        <source>Sound FX</source>
        <translation>Soundeffekte</translation>
    </message>
    <message>
        <source>Cutoff</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Resonance</source>
        <translation>Resonanz</translation>
    </message>
    <message>
        <source>Attack</source>
        <translation>Anschwellen</translation>
    </message>
    <message>
        <source>Release</source>
        <translation>Ausklang</translation>
    </message>
    <message>
        <source>Keys reverb</source>
        <translation>Tasten-Hall</translation>
    </message>
    <message>
        <source>Keys chorus</source>
        <translation>Tasten-Chorus</translation>
    </message>
    <message>
        <source>Second volume</source>
        <translation>Lautst. 2. Sound</translation>
    </message>
    <message>
        <source>Favourites</source>
        <translation>Favoriten</translation>
    </message>
    <message>
        <source>Star this sound: the favourites come first in the list, and the main encoder&apos;s press reaches them after the last family</source>
        <translation>Diesen Sound markieren: Die Favoriten stehen zuerst in der Liste, und ein Druck auf den Haupt-Encoder erreicht sie nach der letzten Familie</translation>
    </message>
    <message>
        <source>Favourite</source>
        <translation>Favorit</translation>
    </message>
    <message>
        <source>The chosen output %1 is not there: playing on the default output.</source>
        <translation>Die gewählte Ausgabe %1 ist nicht vorhanden: Wiedergabe über die Standardausgabe.</translation>
    </message>
    <message>
        <source>Sound output...</source>
        <translation>Tonausgabe...</translation>
    </message>
    <message>
        <source>Sound system, device and latency</source>
        <translation>Soundsystem, Gerät und Latenz</translation>
    </message>
</context>
<context>
    <name>SurfaceView</name>
    <message>
        <source>MiniLab 3 view</source>
        <translation>MiniLab-3-Ansicht</translation>
    </message>
    <message>
        <source>Shows the knobs, faders, pads and keys of the MiniLab 3 as you play them.</source>
        <translation>Zeigt Regler, Fader, Pads und Tasten des MiniLab 3, während Sie spielen.</translation>
    </message>
    <message>
        <source>Sustain</source>
        <translation>Sustain</translation>
    </message>
    <message>
        <source>Pads - bank A (1-8)</source>
        <translation>Pads - Bank A (1-8)</translation>
    </message>
    <message>
        <source>Pads - bank B (9-16)</source>
        <translation>Pads - Bank B (9-16)</translation>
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
        <translation>Schließen Sie Ihr MiniLab 3 an</translation>
    </message>
    <message>
        <source>Recording a loop: %1 s</source>
        <translation>Loop-Aufnahme: %1 s</translation>
    </message>
    <message>
        <source>Adding a layer: %1 s</source>
        <translation>Neue Schicht: %1 s</translation>
    </message>
    <message>
        <source>Loop of %1 s, playing</source>
        <translation>Loop von %1 s läuft</translation>
    </message>
    <message>
        <source>Loop of %1 s, playing once</source>
        <translation>Loop von %1 s, einmal</translation>
    </message>
    <message>
        <source>Loop of %1 s, stopped</source>
        <translation>Loop von %1 s, gestoppt</translation>
    </message>
    <message>
        <source>Looper: press Record</source>
        <translation>Looper: Aufnahme drücken</translation>
    </message>
    <message>
        <source>Counting in one bar</source>
        <translation>Ein Takt Vorzähler</translation>
    </message>
    <message>
        <source>Transpose %1</source>
        <translation>Transposition %1</translation>
    </message>
</context>
<context>
    <name>Updater</name>
    <message>
        <source>%1 bytes received out of %2</source>
        <translation>%1 Bytes von %2 empfangen</translation>
    </message>
    <message>
        <source>the SHA-256 checksum does not match the release</source>
        <translation>die SHA-256-Prüfsumme stimmt nicht mit der veröffentlichten überein</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Aktualisierungen</translation>
    </message>
    <message>
        <source>Could not check for updates: %1</source>
        <translation>Die Suche nach Updates ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>%1 is not a secure (HTTPS) address.</source>
        <translation>%1 ist keine sichere (HTTPS-)Adresse.</translation>
    </message>
    <message>
        <source>no version has been published yet.</source>
        <translation>es wurde noch keine Version veröffentlicht.</translation>
    </message>
    <message>
        <source>The server&apos;s answer could not be read: %1</source>
        <translation>Die Antwort des Servers ist nicht lesbar: %1</translation>
    </message>
    <message>
        <source>Kalimbrosia is up to date (version %1).</source>
        <translation>Kalimbrosia ist auf dem neuesten Stand (Version %1).</translation>
    </message>
    <message>
        <source>Update available</source>
        <translation>Update verfügbar</translation>
    </message>
    <message>
        <source>&lt;b&gt;Kalimbrosia %1&lt;/b&gt; is available.&lt;br&gt;You have version %2.</source>
        <translation>&lt;b&gt;Kalimbrosia %1&lt;/b&gt; ist verfügbar.&lt;br&gt;Sie haben Version %2.</translation>
    </message>
    <message>
        <source>What&apos;s new:</source>
        <translation>Neu in dieser Version:</translation>
    </message>
    <message>
        <source>Install now? Kalimbrosia will close and start again.</source>
        <translation>Jetzt installieren? Kalimbrosia wird beendet und neu gestartet.</translation>
    </message>
    <message>
        <source>Open the download page?</source>
        <translation>Download-Seite öffnen?</translation>
    </message>
    <message>
        <source>Skip this version (do not offer it again at start-up)</source>
        <translation>Diese Version überspringen (beim Start nicht mehr anbieten)</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installieren</translation>
    </message>
    <message>
        <source>Open the page</source>
        <translation>Seite öffnen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Später</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisierung</translation>
    </message>
    <message>
        <source>The folder of Kalimbrosia (%1) cannot be written to: download the new version from the page that will open.</source>
        <translation>In den Ordner von Kalimbrosia (%1) kann nicht geschrieben werden: Laden Sie die neue Version von der Seite herunter, die sich gleich öffnet.</translation>
    </message>
    <message>
        <source>Downloading Kalimbrosia %1...</source>
        <translation>Kalimbrosia %1 wird heruntergeladen...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Incomplete download (%1). Nothing was changed.</source>
        <translation>Download unvollständig (%1). Es wurde nichts verändert.</translation>
    </message>
    <message>
        <source>The download could not be saved.</source>
        <translation>Der Download konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Could not rename the downloaded file to %1.</source>
        <translation>Die heruntergeladene Datei konnte nicht in %1 umbenannt werden.</translation>
    </message>
    <message>
        <source>Installation postponed. The file is ready: %1</source>
        <translation>Installation verschoben. Die Datei liegt bereit: %1</translation>
    </message>
    <message>
        <source>New version downloaded but it could not be started: %1</source>
        <translation>Die neue Version wurde heruntergeladen, konnte aber nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>das Laufwerk ist voll</translation>
    </message>
    <message>
        <source>the connection ended before the answer</source>
        <translation>die Verbindung endete vor dem Ende der Antwort</translation>
    </message>
    <message>
        <source>the server answered %1 %2</source>
        <translation>der Server antwortete %1 %2</translation>
    </message>
    <message>
        <source>the server sent nothing for %1 seconds</source>
        <translation>der Server hat %1 Sekunden lang nichts gesendet</translation>
    </message>
    <message>
        <source>the server took longer than %1 seconds</source>
        <translation>der Server brauchte länger als %1 Sekunden</translation>
    </message>
    <message>
        <source>the server&apos;s header is too long</source>
        <translation>der Kopf der Serverantwort ist zu lang</translation>
    </message>
    <message>
        <source>the server&apos;s answer is not a readable HTTP answer</source>
        <translation>die Antwort des Servers ist keine lesbare HTTP-Antwort</translation>
    </message>
    <message>
        <source>the server sends more than %1</source>
        <translation>der Server sendet mehr als %1</translation>
    </message>
    <message>
        <source>the server sends on to an address that is not HTTPS</source>
        <translation>der Server leitet an eine Adresse ohne HTTPS weiter</translation>
    </message>
    <message>
        <source>the server sends on too many times</source>
        <translation>der Server leitet zu oft weiter</translation>
    </message>
    <message>
        <source>A check for updates is already running. Its result will be shown when it ends, within a minute at the latest.</source>
        <translation>Es läuft bereits eine Suche nach Updates. Ihr Ergebnis wird angezeigt, sobald sie endet, spätestens nach einer Minute.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Kalimbrosia %1&lt;/b&gt; (%3) is available.&lt;br&gt;You have version %2.</source>
        <translation>&lt;b&gt;Kalimbrosia %1&lt;/b&gt; (%3) ist verfügbar.&lt;br&gt;Sie haben Version %2.</translation>
    </message>
    <message>
        <source>There is not enough free space in %1 for the new version: it needs %2 and %3 are free. Nothing was changed.</source>
        <translation>In %1 ist nicht genug Platz für die neue Version: Sie braucht %2, frei sind %3. Es wurde nichts verändert.</translation>
    </message>
    <message>
        <source>The disk is full: the new version could not be saved in %1. Nothing was changed.</source>
        <translation>Das Laufwerk ist voll: Die neue Version konnte nicht in %1 gespeichert werden. Es wurde nichts verändert.</translation>
    </message>
</context>
</TS>
