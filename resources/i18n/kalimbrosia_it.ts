<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="en">
<context>
    <name>DiagnosticDialog</name>
    <message>
        <source>MIDI diagnostic</source>
        <translation>Diagnostica MIDI</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Stops adding messages to the list (the keyboard keeps working).</source>
        <translation>Smette di aggiungere messaggi all&apos;elenco (la tastiera continua a funzionare).</translation>
    </message>
    <message>
        <source>Ask the keyboard who it is</source>
        <translation>Chiedi alla tastiera chi è</translation>
    </message>
    <message>
        <source>Sends the MIDI identity request: the answer shows the model and the firmware version.</source>
        <translation>Invia la richiesta di identità MIDI: la risposta mostra il modello e la versione del firmware.</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Cancella</translation>
    </message>
    <message>
        <source>Copy all</source>
        <translation>Copia tutto</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Salva...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Save the MIDI diagnostic</source>
        <translation>Salva la diagnostica MIDI</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>File di testo (*.txt)</translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <translation>Salvato in %1</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>Impossibile scrivere %1: %2</translation>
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
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Play</source>
        <translation>Riproduci</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Registra</translation>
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
        <translation>Pronto a suonare</translation>
    </message>
    <message>
        <source>No sound output</source>
        <translation>Audio assente</translation>
    </message>
    <message>
        <source>Pads</source>
        <translation>Pad</translation>
    </message>
    <message>
        <source>No sounds</source>
        <translation>Nessun suono</translation>
    </message>
    <message>
        <source>Fader %1</source>
        <translation>Fader %1</translation>
    </message>
    <message>
        <source>Knob %1</source>
        <translation>Manopola %1</translation>
    </message>
    <message>
        <source>Reconnect</source>
        <translation>Riconnetti</translation>
    </message>
    <message>
        <source>Closes the connection to the keyboard and searches for it again.</source>
        <translation>Chiude la connessione con la tastiera e la cerca di nuovo.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Esci</translation>
    </message>
    <message>
        <source>&amp;Keyboard</source>
        <translation>&amp;Tastiera</translation>
    </message>
    <message>
        <source>&amp;Reconnect</source>
        <translation>&amp;Riconnetti</translation>
    </message>
    <message>
        <source>MIDI &amp;diagnostic...</source>
        <translation>&amp;Diagnostica MIDI...</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Lingua</translation>
    </message>
    <message>
        <source>Automatic (language of the system)</source>
        <translation>Automatica (lingua del sistema)</translation>
    </message>
    <message>
        <source>Help translate Kalimbrosia...</source>
        <translation>Aiuta a tradurre Kalimbrosia...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aiuto</translation>
    </message>
    <message>
        <source>Check for &amp;updates...</source>
        <translation>&amp;Verifica aggiornamenti...</translation>
    </message>
    <message>
        <source>Check for updates at start-up</source>
        <translation>Verifica aggiornamenti all&apos;avvio</translation>
    </message>
    <message>
        <source>&amp;Report a problem...</source>
        <translation>&amp;Segnala un problema...</translation>
    </message>
    <message>
        <source>&amp;About Kalimbrosia</source>
        <translation>&amp;Informazioni su Kalimbrosia</translation>
    </message>
    <message>
        <source>none found</source>
        <translation>nessuno trovato</translation>
    </message>
    <message>
        <source>About Kalimbrosia</source>
        <translation>Informazioni su Kalimbrosia</translation>
    </message>
    <message>
        <source>Turns an Arturia MiniLab 3 into an instrument of its own: play General MIDI sounds and drums, without a DAW.</source>
        <translation>Trasforma un Arturia MiniLab 3 in uno strumento a sé: suona i suoni e le batterie General MIDI, senza DAW.</translation>
    </message>
    <message>
        <source>Made with Qt (The Qt Company and contributors), FluidSynth (Peter Hanappe, Josh Green, Tom Moebert and contributors), RtMidi and RtAudio (Gary P. Scavone and contributors).</source>
        <translation>Realizzato con Qt (The Qt Company e collaboratori), FluidSynth (Peter Hanappe, Josh Green, Tom Moebert e collaboratori), RtMidi e RtAudio (Gary P. Scavone e collaboratori).</translation>
    </message>
    <message>
        <source>The sounds come from a SoundFont bank: FluidR3_GM by Frank Wen, TimGM6mb by Tim Brechbill or GeneralUser GS by S. Christian Collins, whichever is installed. Bank in use: %1</source>
        <translation>I suoni provengono da un banco SoundFont: FluidR3_GM di Frank Wen, TimGM6mb di Tim Brechbill o GeneralUser GS di S. Christian Collins, a seconda di quale è installato. Banco in uso: %1</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>The keyboard seems to be used by another program: close the other music software (Analog Lab, your DAW...) then click Reconnect.</source>
        <translation>La tastiera sembra usata da un altro programma: chiudi l&apos;altro software musicale (Analog Lab, la tua DAW...) e poi fai clic su Riconnetti.</translation>
    </message>
    <message>
        <source>No MIDI system is available on this computer.</source>
        <translation>Su questo computer non è disponibile alcun sistema MIDI.</translation>
    </message>
    <message>
        <source>Looking for your MiniLab 3... Plug it in with its USB cable.</source>
        <translation>Ricerca del tuo MiniLab 3 in corso... Collegalo con il suo cavo USB.</translation>
    </message>
    <message>
        <source>Your %1 is not in DAW mode: press Shift + Pad 3 until its display shows DAW.</source>
        <translation>Il tuo %1 non è in modalità DAW: premi Shift + Pad 3 finché il suo display non mostra DAW.</translation>
    </message>
    <message>
        <source>%1 connected.</source>
        <translation>%1 connesso.</translation>
    </message>
    <message>
        <source>Firmware %1.</source>
        <translation>Firmware %1.</translation>
    </message>
    <message>
        <source>Its display and lights cannot be reached (no MIDI output).</source>
        <translation>Il suo display e le sue luci non sono raggiungibili (nessuna uscita MIDI).</translation>
    </message>
    <message>
        <source>MIDI problem: %1</source>
        <translation>Problema MIDI: %1</translation>
    </message>
    <message>
        <source>Rec %1 s</source>
        <translation>Reg. %1 s</translation>
    </message>
    <message>
        <source>Overdub %1 s</source>
        <translation>Overdub %1 s</translation>
    </message>
    <message>
        <source>Playing, looped</source>
        <translation>Suona in loop</translation>
    </message>
    <message>
        <source>Playing once</source>
        <translation>Suona una volta</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Fermo</translation>
    </message>
    <message>
        <source>Loop: repeat</source>
        <translation>Loop: ripeti</translation>
    </message>
    <message>
        <source>Loop: play once</source>
        <translation>Loop: una volta</translation>
    </message>
    <message>
        <source>Tap again</source>
        <translation>Batti ancora</translation>
    </message>
    <message>
        <source>%1 BPM</source>
        <translation>%1 bpm</translation>
    </message>
    <message>
        <source>Loop cleared</source>
        <translation>Loop cancellato</translation>
    </message>
    <message>
        <source>No loop yet</source>
        <translation>Nessun loop</translation>
    </message>
    <message>
        <source>&amp;Save last take...</source>
        <translation>&amp;Salva l&apos;ultima ripresa...</translation>
    </message>
    <message>
        <source>Save &amp;everything played...</source>
        <translation>Salva &amp;tutto ciò che hai suonato...</translation>
    </message>
    <message>
        <source>L&amp;ooper</source>
        <translation>Loop&amp;er</translation>
    </message>
    <message>
        <source>&amp;Record</source>
        <translation>&amp;Registra</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>Ri&amp;produci</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Stop</translation>
    </message>
    <message>
        <source>Play round and round (&amp;Loop)</source>
        <translation>Riproduci in &amp;loop</translation>
    </message>
    <message>
        <source>&amp;Tap tempo</source>
        <translation>T&amp;ap tempo</translation>
    </message>
    <message>
        <source>Nothing has been played yet.</source>
        <translation>Non hai ancora suonato nulla.</translation>
    </message>
    <message>
        <source>Save last take</source>
        <translation>Salva l&apos;ultima ripresa</translation>
    </message>
    <message>
        <source>Save everything played</source>
        <translation>Salva tutto ciò che hai suonato</translation>
    </message>
    <message>
        <source>MIDI files (*.mid)</source>
        <translation>File MIDI (*.mid)</translation>
    </message>
    <message>
        <source>The file could not be saved: %1</source>
        <translation>Impossibile salvare il file: %1</translation>
    </message>
    <message>
        <source>Pad %1, vel. %2</source>
        <translation>Pad %1, din. %2</translation>
    </message>
    <message>
        <source>Bank A: basics</source>
        <translation>Banco A: base</translation>
    </message>
    <message>
        <source>Bank B: extras</source>
        <translation>Banco B: extra</translation>
    </message>
    <message>
        <source>The file is too large for a loop.</source>
        <translation>Il file è troppo grande per un loop.</translation>
    </message>
    <message>
        <source>This is not a MIDI file.</source>
        <translation>Non è un file MIDI.</translation>
    </message>
    <message>
        <source>Only MIDI files of format 0 or 1 can be read.</source>
        <translation>Si possono leggere solo file MIDI di formato 0 o 1.</translation>
    </message>
    <message>
        <source>The MIDI file is cut short.</source>
        <translation>Il file MIDI è incompleto.</translation>
    </message>
    <message>
        <source>The MIDI file is damaged.</source>
        <translation>Il file MIDI è danneggiato.</translation>
    </message>
    <message>
        <source>The MIDI file holds no track.</source>
        <translation>Il file MIDI non contiene alcuna traccia.</translation>
    </message>
    <message>
        <source>The MIDI file is too short for a loop.</source>
        <translation>Il file MIDI è troppo corto per un loop.</translation>
    </message>
    <message>
        <source>The MIDI file plays no notes.</source>
        <translation>Il file MIDI non suona alcuna nota.</translation>
    </message>
    <message>
        <source>Count-in</source>
        <translation>Conteggio</translation>
    </message>
    <message>
        <source>Nothing to undo</source>
        <translation>Nulla da disfare</translation>
    </message>
    <message>
        <source>Layer undone</source>
        <translation>Livello disfatto</translation>
    </message>
    <message>
        <source>Nothing to redo</source>
        <translation>Nulla da rifare</translation>
    </message>
    <message>
        <source>Layer redone</source>
        <translation>Livello rifatto</translation>
    </message>
    <message>
        <source>Click: off</source>
        <translation>Clic: no</translation>
    </message>
    <message>
        <source>Click: on</source>
        <translation>Clic: sì</translation>
    </message>
    <message>
        <source>Count-in: off</source>
        <translation>Conteggio: no</translation>
    </message>
    <message>
        <source>Count-in: on</source>
        <translation>Conteggio: sì</translation>
    </message>
    <message>
        <source>Save the loop</source>
        <translation>Salva il loop</translation>
    </message>
    <message>
        <source>There is no loop yet.</source>
        <translation>Non c&apos;è ancora nessun loop.</translation>
    </message>
    <message>
        <source>Load a loop</source>
        <translation>Carica un loop</translation>
    </message>
    <message>
        <source>MIDI files (*.mid *.midi)</source>
        <translation>File MIDI (*.mid *.midi)</translation>
    </message>
    <message>
        <source>The loop could not be loaded: %1</source>
        <translation>Impossibile caricare il loop: %1</translation>
    </message>
    <message>
        <source>Sa&amp;ve the loop as a MIDI file...</source>
        <translation>Salva il loop come &amp;file MIDI...</translation>
    </message>
    <message>
        <source>Load a loop from a MIDI &amp;file...</source>
        <translation>Car&amp;ica un loop da un file MIDI...</translation>
    </message>
    <message>
        <source>&amp;Undo last layer</source>
        <translation>&amp;Disfare l&apos;ultimo livello</translation>
    </message>
    <message>
        <source>Re&amp;do layer</source>
        <translation>Rifare il li&amp;vello</translation>
    </message>
    <message>
        <source>&amp;Click at the tempo</source>
        <translation>&amp;Clic a tempo</translation>
    </message>
    <message>
        <source>Count &amp;in a bar before recording</source>
        <translation>Conteggio di una &amp;battuta prima di registrare</translation>
    </message>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation>%1 esiste già. Sostituirlo?</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Sostituisci</translation>
    </message>
    <message>
        <source>Take not saved</source>
        <translation>Ripresa non salvata</translation>
    </message>
    <message>
        <source>Open a sound bank</source>
        <translation>Apri un banco di suoni</translation>
    </message>
    <message>
        <source>SoundFont banks (*.sf2 *.sf3)</source>
        <translation>Banchi SoundFont (*.sf2 *.sf3)</translation>
    </message>
    <message>
        <source>&amp;Open sound bank...</source>
        <translation>&amp;Apri banco di suoni...</translation>
    </message>
    <message>
        <source>Recent sound &amp;banks</source>
        <translation>&amp;Banchi di suoni recenti</translation>
    </message>
    <message>
        <source>%1 is not a sound bank that can be played (%2). The sounds stay those of %3.</source>
        <translation>%1 non è un banco di suoni che si possa suonare (%2). I suoni restano quelli di %3.</translation>
    </message>
    <message>
        <source>no bank</source>
        <translation>nessun banco</translation>
    </message>
    <message>
        <source>&amp;Automatic (a MiniLab or KeyLab first, else any keyboard)</source>
        <translation>&amp;Automatico (prima un MiniLab o un KeyLab, altrimenti qualsiasi tastiera)</translation>
    </message>
    <message>
        <source>%1 plays the sounds. It has no display: the sound and the controls are shown here.</source>
        <translation>%1 suona i suoni. Non ha un display: il suono e i controlli sono mostrati qui.</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Suono</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Esecuzione</translation>
    </message>
    <message>
        <source>Sound &amp;output...</source>
        <translation>&amp;Uscita audio...</translation>
    </message>
    <message>
        <source>Loading the sound bank %1...</source>
        <translation>Caricamento del banco di suoni %1...</translation>
    </message>
    <message>
        <source>Main encoder: turn to change the sound, press for the next family. Pads: drums. Faders: volume, reverb, chorus, drums. Knobs 1 and 2: volume and pan of the keys; knobs 3 to 8: their cutoff, resonance, attack, release, reverb and chorus. Record starts a loop and, while it plays, adds a layer; Play plays it; Stop stops it (twice clears it); Loop plays it round and round or once; Tap tempo sets the tempo of saved files. Everything you play is kept: File, Save last take.</source>
        <translation>Encoder principale: ruotalo per cambiare suono, premilo per passare alla famiglia successiva. Pad: batteria. Fader: volume, riverbero, chorus, batteria. Manopole 1 e 2: volume e panorama della tastiera; manopole 3-8: il suo taglio del filtro, risonanza, attacco, rilascio, riverbero e chorus. Registra avvia un loop e, mentre suona, aggiunge un livello; Riproduci lo riproduce; Stop lo ferma (due volte lo cancella); Loop lo ripete all&apos;infinito o una volta sola; Tap tempo imposta il tempo dei file salvati. Tutto ciò che suoni viene conservato: File, Salva l&apos;ultima ripresa.</translation>
    </message>
</context>
<context>
    <name>OutputSettingsDialog</name>
    <message>
        <source>Requested: %1 ms.</source>
        <translation>Richiesta: %1 ms.</translation>
    </message>
    <message>
        <source>Obtained now: the sound output is not running.</source>
        <translation>Ottenuta ora: l’uscita audio non è attiva.</translation>
    </message>
    <message>
        <source>%1 frames: cannot be opened (%2).</source>
        <translation>%1 frame: impossibile aprire (%2).</translation>
    </message>
    <message>
        <source>holds</source>
        <translation>regge</translation>
    </message>
    <message>
        <source>does not hold</source>
        <translation>non regge</translation>
    </message>
    <message>
        <source>%1 frames: %2 of %3 buffers missing and %4 late with 16 voices, %5 missing and %6 late with a bare stream; %7.</source>
        <translation>%1 frame: %2 buffer su %3 mancanti e %4 in ritardo con 16 voci, %5 mancanti e %6 in ritardo con un flusso vuoto; %7.</translation>
    </message>
    <message>
        <source>The lowest safe period here is %1 frames: press OK to use it.</source>
        <translation>Il periodo sicuro più basso qui è di %1 frame: premere OK per usarlo.</translation>
    </message>
    <message>
        <source>No period held: keep the current one.</source>
        <translation>Nessun periodo ha retto: mantenere quello attuale.</translation>
    </message>
    <message>
        <source>Playing each period with 16 voices and with a bare stream; this takes up to a minute and the keyboard is silent meanwhile...</source>
        <translation>Ogni periodo viene suonato con 16 voci e con un flusso vuoto; ci vuole fino a un minuto e nel frattempo la tastiera resta muta...</translation>
    </message>
    <message>
        <source>Automatic (PulseAudio or PipeWire, else ALSA)</source>
        <translation>Automatico (PulseAudio o PipeWire, altrimenti ALSA)</translation>
    </message>
    <message>
        <source>PulseAudio (also PipeWire&apos;s PulseAudio service)</source>
        <translation>PulseAudio (anche il servizio PulseAudio di PipeWire)</translation>
    </message>
    <message>
        <source>ALSA, straight to the sound card</source>
        <translation>ALSA, direttamente alla scheda audio</translation>
    </message>
    <message>
        <source>Default output (follows the system&apos;s choice)</source>
        <translation>Uscita predefinita (segue la scelta del sistema)</translation>
    </message>
    <message>
        <source>Sound output</source>
        <translation>Uscita audio</translation>
    </message>
    <message>
        <source>&amp;Sound system:</source>
        <translation>&amp;Sistema audio:</translation>
    </message>
    <message>
        <source>&amp;Device:</source>
        <translation>&amp;Dispositivo:</translation>
    </message>
    <message>
        <source>Sample &amp;rate:</source>
        <translation>F&amp;requenza di campionamento:</translation>
    </message>
    <message>
        <source>&amp;Period (frames):</source>
        <translation>&amp;Periodo (frame):</translation>
    </message>
    <message>
        <source>Number of p&amp;eriods:</source>
        <translation>&amp;Numero di periodi:</translation>
    </message>
    <message>
        <source>S&amp;teady timing (every note exactly one period after the key)</source>
        <translation>&amp;Tempi regolari (ogni nota esattamente un periodo dopo il tasto)</translation>
    </message>
    <message>
        <source>&amp;Find the lowest safe latency</source>
        <translation>&amp;Trova la latenza sicura più bassa</translation>
    </message>
    <message>
        <source>The device&apos;s own</source>
        <translation>Quella del dispositivo</translation>
    </message>
    <message>
        <source>Obtained now, at %1 x %2 frames: %3 ms (as the sound server or device reports it).</source>
        <translation>Ottenuta ora, a %1 x %2 frame: %3 ms (come riportata dal server audio o dal dispositivo).</translation>
    </message>
</context>
<context>
    <name>PlayingPanel</name>
    <message>
        <source>Linear</source>
        <translation>Lineare</translation>
    </message>
    <message>
        <source>Soft</source>
        <translation>Morbida</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>Dura</translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation>Fissa</translation>
    </message>
    <message>
        <source>Calibrated</source>
        <translation>Calibrata</translation>
    </message>
    <message>
        <source>One sound</source>
        <translation>Un suono</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>Divisione</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>Sovrapposti</translation>
    </message>
    <message>
        <source>Transpose</source>
        <translation>Trasposizione</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Tasti</translation>
    </message>
    <message>
        <source>Split key</source>
        <translation>Punto divisione</translation>
    </message>
    <message>
        <source>Keys touch</source>
        <translation>Tocco tasti</translation>
    </message>
    <message>
        <source>Pads touch</source>
        <translation>Tocco pad</translation>
    </message>
    <message>
        <source>Encoder</source>
        <translation>Manopola</translation>
    </message>
    <message>
        <source>Press the key that starts the upper part.</source>
        <translation>Premi il tasto da cui inizia la parte superiore.</translation>
    </message>
    <message>
        <source>Calibration: strike softly (%1 to go).</source>
        <translation>Calibrazione: suona piano (ancora %1).</translation>
    </message>
    <message>
        <source>Calibration: now strike hard (%1 to go).</source>
        <translation>Calibrazione: ora suona forte (ancora %1).</translation>
    </message>
    <message>
        <source>Calibrated: soft strikes now play softly, hard ones reach the top.</source>
        <translation>Calibrato: i tocchi leggeri suonano piano, quelli forti arrivano al massimo.</translation>
    </message>
    <message>
        <source>Split key: %1 (press to set)</source>
        <translation>Tasto di divisione: %1 (premi per scegliere)</translation>
    </message>
    <message>
        <source>Touch</source>
        <translation>Tocco</translation>
    </message>
    <message>
        <source> semitones</source>
        <translation> semitoni</translation>
    </message>
    <message>
        <source>Volume of the second sound</source>
        <translation>Volume del secondo suono</translation>
    </message>
    <message>
        <source>Velocity of every strike with Fixed</source>
        <translation>Velocità di ogni tocco con Fissa</translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation>Calibra</translation>
    </message>
    <message>
        <source>Strike softly a few times, then hard: the curve is fitted to your touch</source>
        <translation>Suona piano qualche volta, poi forte: la curva si adatta al tuo tocco</translation>
    </message>
    <message>
        <source>Transpose:</source>
        <translation>Trasposizione:</translation>
    </message>
    <message>
        <source>Sounds:</source>
        <translation>Suoni:</translation>
    </message>
    <message>
        <source>Second sound:</source>
        <translation>Secondo suono:</translation>
    </message>
    <message>
        <source>Pads:</source>
        <translation>Pad:</translation>
    </message>
    <message>
        <source>Keys:</source>
        <translation>Tasti:</translation>
    </message>
</context>
<context>
    <name>SoundPanel</name>
    <message>
        <source>Pianos</source>
        <translation>Pianoforti</translation>
    </message>
    <message>
        <source>Chromatic percussion</source>
        <translation>Percussioni cromatiche</translation>
    </message>
    <message>
        <source>Organs</source>
        <translation>Organi</translation>
    </message>
    <message>
        <source>Guitars</source>
        <translation>Chitarre</translation>
    </message>
    <message>
        <source>Basses</source>
        <translation>Bassi</translation>
    </message>
    <message>
        <source>Strings</source>
        <translation>Archi</translation>
    </message>
    <message>
        <source>Ensembles</source>
        <translation>Ensemble</translation>
    </message>
    <message>
        <source>Brass</source>
        <translation>Ottoni</translation>
    </message>
    <message>
        <source>Reeds</source>
        <translation>Ance</translation>
    </message>
    <message>
        <source>Pipes and flutes</source>
        <translation>Flauti</translation>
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
        <translation>Effetti synth</translation>
    </message>
    <message>
        <source>World</source>
        <translation>Etnici</translation>
    </message>
    <message>
        <source>Percussion</source>
        <translation>Percussioni</translation>
    </message>
    <message>
        <source>Sound effects</source>
        <translation>Effetti audio</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Reverb</source>
        <translation>Riverbero</translation>
    </message>
    <message>
        <source>Chorus</source>
        <translation>Chorus</translation>
    </message>
    <message>
        <source>Drums</source>
        <translation>Batteria</translation>
    </message>
    <message>
        <source>Keys volume</source>
        <translation>Volume tastiera</translation>
    </message>
    <message>
        <source>Keys pan</source>
        <translation>Pan tastiera</translation>
    </message>
    <message>
        <source>Kick 2</source>
        <translation>Cassa 2</translation>
    </message>
    <message>
        <source>Kick</source>
        <translation>Cassa</translation>
    </message>
    <message>
        <source>Side stick</source>
        <translation>Colpo di cerchio</translation>
    </message>
    <message>
        <source>Snare</source>
        <translation>Rullante</translation>
    </message>
    <message>
        <source>Hand clap</source>
        <translation>Battimani</translation>
    </message>
    <message>
        <source>Snare 2</source>
        <translation>Rullante 2</translation>
    </message>
    <message>
        <source>Low floor tom</source>
        <translation>Timpano grave</translation>
    </message>
    <message>
        <source>Closed hi-hat</source>
        <translation>Hi-hat chiuso</translation>
    </message>
    <message>
        <source>High floor tom</source>
        <translation>Timpano acuto</translation>
    </message>
    <message>
        <source>Pedal hi-hat</source>
        <translation>Hi-hat a pedale</translation>
    </message>
    <message>
        <source>Low tom</source>
        <translation>Tom grave</translation>
    </message>
    <message>
        <source>Open hi-hat</source>
        <translation>Hi-hat aperto</translation>
    </message>
    <message>
        <source>Low-mid tom</source>
        <translation>Tom medio grave</translation>
    </message>
    <message>
        <source>High-mid tom</source>
        <translation>Tom medio acuto</translation>
    </message>
    <message>
        <source>Crash cymbal</source>
        <translation>Piatto crash</translation>
    </message>
    <message>
        <source>High tom</source>
        <translation>Tom acuto</translation>
    </message>
    <message>
        <source>Ride cymbal</source>
        <translation>Piatto ride</translation>
    </message>
    <message>
        <source>Chinese cymbal</source>
        <translation>Piatto china</translation>
    </message>
    <message>
        <source>Ride bell</source>
        <translation>Campana ride</translation>
    </message>
    <message>
        <source>Tambourine</source>
        <translation>Tamburello</translation>
    </message>
    <message>
        <source>Splash cymbal</source>
        <translation>Piatto splash</translation>
    </message>
    <message>
        <source>Cowbell</source>
        <translation>Campanaccio</translation>
    </message>
    <message>
        <source>Crash cymbal 2</source>
        <translation>Piatto crash 2</translation>
    </message>
    <message>
        <source>%1 - sound %2 of %3</source>
        <translation>%1 - suono %2 di %3</translation>
    </message>
    <message>
        <source>Sound: starting...</source>
        <translation>Audio: avvio in corso...</translation>
    </message>
    <message>
        <source>No sound bank found: reinstall Kalimbrosia (or set the KALIMBROSIA_SOUNDS variable to a folder of .sf2 files).</source>
        <translation>Nessun banco di suoni trovato: reinstalla Kalimbrosia (oppure imposta la variabile KALIMBROSIA_SOUNDS su una cartella di file .sf2).</translation>
    </message>
    <message>
        <source>The sound bank %1 cannot be read: %2</source>
        <translation>Impossibile leggere il banco di suoni %1: %2</translation>
    </message>
    <message>
        <source>No sound output found: plug in headphones or speakers. Kalimbrosia tries again every few seconds.</source>
        <translation>Nessuna uscita audio trovata: collega cuffie o altoparlanti. Kalimbrosia riprova ogni qualche secondo.</translation>
    </message>
    <message>
        <source>The sound output cannot be used (%1). Close the programs that may hold it; Kalimbrosia tries again every few seconds.</source>
        <translation>L&apos;uscita audio non può essere usata (%1). Chiudi i programmi che potrebbero occuparla; Kalimbrosia riprova ogni qualche secondo.</translation>
    </message>
    <message>
        <source>Sound: %1 (%2), %3 kHz, latency about %4 ms.</source>
        <translation>Audio: %1 (%2), %3 kHz, latenza di circa %4 ms.</translation>
    </message>
    <message>
        <source>No sound</source>
        <translation>Nessun suono</translation>
    </message>
    <message>
        <source>Sound of the keys</source>
        <translation>Suono della tastiera</translation>
    </message>
    <message>
        <source>Drums and mix</source>
        <translation>Batteria e mix</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Precedente</translation>
    </message>
    <message>
        <source>Previous sound (main encoder of the MiniLab turned left)</source>
        <translation>Suono precedente (encoder principale del MiniLab ruotato a sinistra)</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Successivo</translation>
    </message>
    <message>
        <source>Next sound (main encoder of the MiniLab turned right)</source>
        <translation>Suono successivo (encoder principale del MiniLab ruotato a destra)</translation>
    </message>
    <message>
        <source>Next family</source>
        <translation>Famiglia successiva</translation>
    </message>
    <message>
        <source>First sound of the next family (main encoder of the MiniLab pressed)</source>
        <translation>Primo suono della famiglia successiva (encoder principale del MiniLab premuto)</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>Suoni</translation>
    </message>
    <message>
        <source>Drum kit of the &amp;pads:</source>
        <translation>Kit di batteria dei &amp;pad:</translation>
    </message>
    <message>
        <source>Fader %1 of the MiniLab</source>
        <translation>Fader %1 del MiniLab</translation>
    </message>
    <message>
        <source>Chrom. perc.</source>
        <translation>Perc. crom.</translation>
    </message>
    <message>
        <source>Flutes</source>
        <translation>Flauti</translation>
    </message>
    <message>
        <source>Synth FX</source>
        <translation>FX synth</translation>
    </message>
    <message>
        <source>Sound FX</source>
        <translation>Effetti</translation>
    </message>
    <message>
        <source>Cutoff</source>
        <translation>Taglio</translation>
    </message>
    <message>
        <source>Resonance</source>
        <translation>Risonanza</translation>
    </message>
    <message>
        <source>Attack</source>
        <translation>Attacco</translation>
    </message>
    <message>
        <source>Release</source>
        <translation>Rilascio</translation>
    </message>
    <message>
        <source>Keys reverb</source>
        <translation>Riverbero tasti</translation>
    </message>
    <message>
        <source>Keys chorus</source>
        <translation>Chorus tasti</translation>
    </message>
    <message>
        <source>Second volume</source>
        <translation>Volume 2° suono</translation>
    </message>
    <message>
        <source>Favourites</source>
        <translation>Preferiti</translation>
    </message>
    <message>
        <source>Star this sound: the favourites come first in the list, and the main encoder&apos;s press reaches them after the last family</source>
        <translation>Segna questo suono: i preferiti vengono per primi nell&apos;elenco e la pressione dell&apos;encoder principale li raggiunge dopo l&apos;ultima famiglia</translation>
    </message>
    <message>
        <source>Favourite</source>
        <translation>Preferito</translation>
    </message>
    <message>
        <source>The chosen output %1 is not there: playing on the default output.</source>
        <translation>L’uscita scelta %1 non c’è: si suona sull’uscita predefinita.</translation>
    </message>
    <message>
        <source>Sound output...</source>
        <translation>Uscita audio...</translation>
    </message>
    <message>
        <source>Sound system, device and latency</source>
        <translation>Sistema audio, dispositivo e latenza</translation>
    </message>
</context>
<context>
    <name>SurfaceView</name>
    <message>
        <source>MiniLab 3 view</source>
        <translation>Vista del MiniLab 3</translation>
    </message>
    <message>
        <source>Shows the knobs, faders, pads and keys of the MiniLab 3 as you play them.</source>
        <translation>Mostra manopole, fader, pad e tasti del MiniLab 3 mentre suoni.</translation>
    </message>
    <message>
        <source>Sustain</source>
        <translation>Sustain</translation>
    </message>
    <message>
        <source>Pads - bank A (1-8)</source>
        <translation>Pad - banco A (1-8)</translation>
    </message>
    <message>
        <source>Pads - bank B (9-16)</source>
        <translation>Pad - banco B (9-16)</translation>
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
        <translation>Collega il tuo MiniLab 3</translation>
    </message>
    <message>
        <source>Recording a loop: %1 s</source>
        <translation>Registrazione del loop: %1 s</translation>
    </message>
    <message>
        <source>Adding a layer: %1 s</source>
        <translation>Aggiunta di un livello: %1 s</translation>
    </message>
    <message>
        <source>Loop of %1 s, playing</source>
        <translation>Loop di %1 s in riproduzione</translation>
    </message>
    <message>
        <source>Loop of %1 s, playing once</source>
        <translation>Loop di %1 s, una volta</translation>
    </message>
    <message>
        <source>Loop of %1 s, stopped</source>
        <translation>Loop di %1 s, fermo</translation>
    </message>
    <message>
        <source>Looper: press Record</source>
        <translation>Looper: premi Registra</translation>
    </message>
    <message>
        <source>Counting in one bar</source>
        <translation>Conteggio di una battuta</translation>
    </message>
    <message>
        <source>Transpose %1</source>
        <translation>Trasposizione %1</translation>
    </message>
</context>
<context>
    <name>Updater</name>
    <message>
        <source>%1 bytes received out of %2</source>
        <translation>%1 byte ricevuti su %2</translation>
    </message>
    <message>
        <source>the SHA-256 checksum does not match the release</source>
        <translation>il checksum SHA-256 non corrisponde a quello della versione pubblicata</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Aggiornamenti</translation>
    </message>
    <message>
        <source>Could not check for updates: %1</source>
        <translation>Impossibile verificare gli aggiornamenti: %1</translation>
    </message>
    <message>
        <source>%1 is not a secure (HTTPS) address.</source>
        <translation>%1 non è un indirizzo sicuro (HTTPS).</translation>
    </message>
    <message>
        <source>no version has been published yet.</source>
        <translation>non è stata ancora pubblicata nessuna versione.</translation>
    </message>
    <message>
        <source>The server&apos;s answer could not be read: %1</source>
        <translation>Impossibile leggere la risposta del server: %1</translation>
    </message>
    <message>
        <source>Kalimbrosia is up to date (version %1).</source>
        <translation>Kalimbrosia è aggiornato (versione %1).</translation>
    </message>
    <message>
        <source>Update available</source>
        <translation>Aggiornamento disponibile</translation>
    </message>
    <message>
        <source>&lt;b&gt;Kalimbrosia %1&lt;/b&gt; is available.&lt;br&gt;You have version %2.</source>
        <translation>&lt;b&gt;Kalimbrosia %1&lt;/b&gt; è disponibile.&lt;br&gt;Hai la versione %2.</translation>
    </message>
    <message>
        <source>What&apos;s new:</source>
        <translation>Novità:</translation>
    </message>
    <message>
        <source>Install now? Kalimbrosia will close and start again.</source>
        <translation>Installare ora? Kalimbrosia si chiuderà e si riavvierà.</translation>
    </message>
    <message>
        <source>Open the download page?</source>
        <translation>Aprire la pagina di download?</translation>
    </message>
    <message>
        <source>Skip this version (do not offer it again at start-up)</source>
        <translation>Salta questa versione (non proporla più all&apos;avvio)</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installa</translation>
    </message>
    <message>
        <source>Open the page</source>
        <translation>Apri la pagina</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Più tardi</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aggiornamento</translation>
    </message>
    <message>
        <source>The folder of Kalimbrosia (%1) cannot be written to: download the new version from the page that will open.</source>
        <translation>Impossibile scrivere nella cartella di Kalimbrosia (%1): scarica la nuova versione dalla pagina che si aprirà.</translation>
    </message>
    <message>
        <source>Downloading Kalimbrosia %1...</source>
        <translation>Download di Kalimbrosia %1...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>Impossibile scrivere %1: %2</translation>
    </message>
    <message>
        <source>Incomplete download (%1). Nothing was changed.</source>
        <translation>Download incompleto (%1). Non è stato modificato nulla.</translation>
    </message>
    <message>
        <source>The download could not be saved.</source>
        <translation>Impossibile salvare il download.</translation>
    </message>
    <message>
        <source>Could not rename the downloaded file to %1.</source>
        <translation>Impossibile rinominare il file scaricato in %1.</translation>
    </message>
    <message>
        <source>Installation postponed. The file is ready: %1</source>
        <translation>Installazione rimandata. Il file è pronto: %1</translation>
    </message>
    <message>
        <source>New version downloaded but it could not be started: %1</source>
        <translation>Nuova versione scaricata, ma non è stato possibile avviarla: %1</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>il disco è pieno</translation>
    </message>
    <message>
        <source>the connection ended before the answer</source>
        <translation>la connessione si è chiusa prima della fine della risposta</translation>
    </message>
    <message>
        <source>the server answered %1 %2</source>
        <translation>il server ha risposto %1 %2</translation>
    </message>
    <message>
        <source>the server sent nothing for %1 seconds</source>
        <translation>il server non ha inviato nulla per %1 secondi</translation>
    </message>
    <message>
        <source>the server took longer than %1 seconds</source>
        <translation>il server ha impiegato più di %1 secondi</translation>
    </message>
    <message>
        <source>the server&apos;s header is too long</source>
        <translation>l&apos;intestazione della risposta del server è troppo lunga</translation>
    </message>
    <message>
        <source>the server&apos;s answer is not a readable HTTP answer</source>
        <translation>la risposta del server non è una risposta HTTP leggibile</translation>
    </message>
    <message>
        <source>the server sends more than %1</source>
        <translation>il server invia più di %1</translation>
    </message>
    <message>
        <source>the server sends on to an address that is not HTTPS</source>
        <translation>il server reindirizza a un indirizzo che non è HTTPS</translation>
    </message>
    <message>
        <source>the server sends on too many times</source>
        <translation>il server reindirizza troppe volte</translation>
    </message>
    <message>
        <source>A check for updates is already running. Its result will be shown when it ends, within a minute at the latest.</source>
        <translation>È già in corso una ricerca di aggiornamenti. Il risultato verrà mostrato al termine, al più tardi entro un minuto.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Kalimbrosia %1&lt;/b&gt; (%3) is available.&lt;br&gt;You have version %2.</source>
        <translation>&lt;b&gt;Kalimbrosia %1&lt;/b&gt; (%3) è disponibile.&lt;br&gt;Hai la versione %2.</translation>
    </message>
    <message>
        <source>There is not enough free space in %1 for the new version: it needs %2 and %3 are free. Nothing was changed.</source>
        <translation>In %1 non c&apos;è abbastanza spazio libero per la nuova versione: servono %2 e ne restano liberi %3. Non è stato cambiato nulla.</translation>
    </message>
    <message>
        <source>The disk is full: the new version could not be saved in %1. Nothing was changed.</source>
        <translation>Il disco è pieno: non è stato possibile salvare la nuova versione in %1. Non è stato cambiato nulla.</translation>
    </message>
</context>
</TS>
