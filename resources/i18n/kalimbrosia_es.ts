<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>DiagnosticDialog</name>
    <message>
        <source>MIDI diagnostic</source>
        <translation>Diagnóstico MIDI</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Stops adding messages to the list (the keyboard keeps working).</source>
        <translation>Deja de añadir mensajes a la lista (el teclado sigue funcionando).</translation>
    </message>
    <message>
        <source>Ask the keyboard who it is</source>
        <translation>Preguntar al teclado quién es</translation>
    </message>
    <message>
        <source>Sends the MIDI identity request: the answer shows the model and the firmware version.</source>
        <translation>Envía la solicitud de identidad MIDI: la respuesta muestra el modelo y la versión del firmware.</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Copy all</source>
        <translation>Copiar todo</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Guardar...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Save the MIDI diagnostic</source>
        <translation>Guardar el diagnóstico MIDI</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Archivos de texto (*.txt)</translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <translation>Guardado en %1</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>No se pudo escribir %1: %2</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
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
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Parar</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Grabar</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Bucle</translation>
    </message>
    <message>
        <source>Tap tempo</source>
        <translation>Marcar tempo</translation>
    </message>
    <message>
        <source>Ready to play</source>
        <translation>Listo para tocar</translation>
    </message>
    <message>
        <source>No sound output</source>
        <translation>Sin salida audio</translation>
    </message>
    <message>
        <source>Pads</source>
        <translation>Pads</translation>
    </message>
    <message>
        <source>No sounds</source>
        <translation>Sin sonidos</translation>
    </message>
    <message>
        <source>Fader %1</source>
        <translation>Fader %1</translation>
    </message>
    <message>
        <source>Knob %1</source>
        <translation>Mando %1</translation>
    </message>
    <message>
        <source>Reconnect</source>
        <translation>Reconectar</translation>
    </message>
    <message>
        <source>Closes the connection to the keyboard and searches for it again.</source>
        <translation>Cierra la conexión con el teclado y vuelve a buscarlo.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Salir</translation>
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
        <translation>Automático (idioma del sistema)</translation>
    </message>
    <message>
        <source>Help translate Kalimbrosia...</source>
        <translation>Ayudar a traducir Kalimbrosia...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Ay&amp;uda</translation>
    </message>
    <message>
        <source>Check for &amp;updates...</source>
        <translation>Buscar &amp;actualizaciones...</translation>
    </message>
    <message>
        <source>Check for updates at start-up</source>
        <translation>Buscar actualizaciones al iniciar</translation>
    </message>
    <message>
        <source>&amp;Report a problem...</source>
        <translation>&amp;Informar de un problema...</translation>
    </message>
    <message>
        <source>&amp;About Kalimbrosia</source>
        <translation>Acerca &amp;de Kalimbrosia</translation>
    </message>
    <message>
        <source>none found</source>
        <translation>no se encontró ninguno</translation>
    </message>
    <message>
        <source>About Kalimbrosia</source>
        <translation>Acerca de Kalimbrosia</translation>
    </message>
    <message>
        <source>Turns an Arturia MiniLab 3 into an instrument of its own: play General MIDI sounds and drums, without a DAW.</source>
        <translation>Convierte un Arturia MiniLab 3 en un instrumento independiente: toca sonidos y baterías General MIDI, sin DAW.</translation>
    </message>
    <message>
        <source>Made with Qt (The Qt Company and contributors), FluidSynth (Peter Hanappe, Josh Green, Tom Moebert and contributors), RtMidi and RtAudio (Gary P. Scavone and contributors).</source>
        <translation>Hecho con Qt (The Qt Company y colaboradores), FluidSynth (Peter Hanappe, Josh Green, Tom Moebert y colaboradores), RtMidi y RtAudio (Gary P. Scavone y colaboradores).</translation>
    </message>
    <message>
        <source>The sounds come from a SoundFont bank: FluidR3_GM by Frank Wen, TimGM6mb by Tim Brechbill or GeneralUser GS by S. Christian Collins, whichever is installed. Bank in use: %1</source>
        <translation>Los sonidos proceden de un banco SoundFont: FluidR3_GM de Frank Wen, TimGM6mb de Tim Brechbill o GeneralUser GS de S. Christian Collins, el que esté instalado. Banco en uso: %1</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>The keyboard seems to be used by another program: close the other music software (Analog Lab, your DAW...) then click Reconnect.</source>
        <translation>Parece que otro programa está usando el teclado: cierra el otro software musical (Analog Lab, tu DAW...) y haz clic en Reconectar.</translation>
    </message>
    <message>
        <source>No MIDI system is available on this computer.</source>
        <translation>No hay ningún sistema MIDI disponible en este equipo.</translation>
    </message>
    <message>
        <source>Looking for your MiniLab 3... Plug it in with its USB cable.</source>
        <translation>Buscando tu MiniLab 3... Conéctalo con su cable USB.</translation>
    </message>
    <message>
        <source>Your %1 is not in DAW mode: press Shift + Pad 3 until its display shows DAW.</source>
        <translation>Tu %1 no está en modo DAW: pulsa Shift + Pad 3 hasta que su pantalla muestre DAW.</translation>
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
        <translation>No se puede acceder a su pantalla ni a sus luces (no hay salida MIDI).</translation>
    </message>
    <message>
        <source>MIDI problem: %1</source>
        <translation>Problema MIDI: %1</translation>
    </message>
    <message>
        <source>Rec %1 s</source>
        <translation>Grab. %1 s</translation>
    </message>
    <message>
        <source>Overdub %1 s</source>
        <translation>Sobregrab. %1 s</translation>
    </message>
    <message>
        <source>Playing, looped</source>
        <translation>Sonando en bucle</translation>
    </message>
    <message>
        <source>Playing once</source>
        <translation>Sonando una vez</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Parado</translation>
    </message>
    <message>
        <source>Loop: repeat</source>
        <translation>Bucle: repetir</translation>
    </message>
    <message>
        <source>Loop: play once</source>
        <translation>Bucle: una vez</translation>
    </message>
    <message>
        <source>Tap again</source>
        <translation>Marca otra vez</translation>
    </message>
    <message>
        <source>%1 BPM</source>
        <translation>%1 ppm</translation>
    </message>
    <message>
        <source>Loop cleared</source>
        <translation>Bucle borrado</translation>
    </message>
    <message>
        <source>No loop yet</source>
        <translation>Aún no hay bucle</translation>
    </message>
    <message>
        <source>&amp;Save last take...</source>
        <translation>&amp;Guardar la última toma...</translation>
    </message>
    <message>
        <source>Save &amp;everything played...</source>
        <translation>Guardar &amp;todo lo tocado...</translation>
    </message>
    <message>
        <source>L&amp;ooper</source>
        <translation>&amp;Looper</translation>
    </message>
    <message>
        <source>&amp;Record</source>
        <translation>&amp;Grabar</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Reproducir</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Parar</translation>
    </message>
    <message>
        <source>Play round and round (&amp;Loop)</source>
        <translation>Repetir en &amp;bucle</translation>
    </message>
    <message>
        <source>&amp;Tap tempo</source>
        <translation>&amp;Marcar tempo</translation>
    </message>
    <message>
        <source>Nothing has been played yet.</source>
        <translation>Todavía no se ha tocado nada.</translation>
    </message>
    <message>
        <source>Save last take</source>
        <translation>Guardar la última toma</translation>
    </message>
    <message>
        <source>Save everything played</source>
        <translation>Guardar todo lo tocado</translation>
    </message>
    <message>
        <source>MIDI files (*.mid)</source>
        <translation>Archivos MIDI (*.mid)</translation>
    </message>
    <message>
        <source>The file could not be saved: %1</source>
        <translation>No se pudo guardar el archivo: %1</translation>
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
        <translation>El archivo es demasiado grande para un bucle.</translation>
    </message>
    <message>
        <source>This is not a MIDI file.</source>
        <translation>No es un archivo MIDI.</translation>
    </message>
    <message>
        <source>Only MIDI files of format 0 or 1 can be read.</source>
        <translation>Solo se pueden leer archivos MIDI de formato 0 o 1.</translation>
    </message>
    <message>
        <source>The MIDI file is cut short.</source>
        <translation>El archivo MIDI está incompleto.</translation>
    </message>
    <message>
        <source>The MIDI file is damaged.</source>
        <translation>El archivo MIDI está dañado.</translation>
    </message>
    <message>
        <source>The MIDI file holds no track.</source>
        <translation>El archivo MIDI no contiene ninguna pista.</translation>
    </message>
    <message>
        <source>The MIDI file is too short for a loop.</source>
        <translation>El archivo MIDI es demasiado corto para un bucle.</translation>
    </message>
    <message>
        <source>The MIDI file plays no notes.</source>
        <translation>El archivo MIDI no toca ninguna nota.</translation>
    </message>
    <message>
        <source>Count-in</source>
        <translation>Precuenta</translation>
    </message>
    <message>
        <source>Nothing to undo</source>
        <translation>Nada que anular</translation>
    </message>
    <message>
        <source>Layer undone</source>
        <translation>Capa anulada</translation>
    </message>
    <message>
        <source>Nothing to redo</source>
        <translation>Nada que rehacer</translation>
    </message>
    <message>
        <source>Layer redone</source>
        <translation>Capa rehecha</translation>
    </message>
    <message>
        <source>Click: off</source>
        <translation>Clic: no</translation>
    </message>
    <message>
        <source>Click: on</source>
        <translation>Clic: sí</translation>
    </message>
    <message>
        <source>Count-in: off</source>
        <translation>Precuenta: no</translation>
    </message>
    <message>
        <source>Count-in: on</source>
        <translation>Precuenta: sí</translation>
    </message>
    <message>
        <source>Save the loop</source>
        <translation>Guardar el bucle</translation>
    </message>
    <message>
        <source>There is no loop yet.</source>
        <translation>Todavía no hay ningún bucle.</translation>
    </message>
    <message>
        <source>Load a loop</source>
        <translation>Cargar un bucle</translation>
    </message>
    <message>
        <source>MIDI files (*.mid *.midi)</source>
        <translation>Archivos MIDI (*.mid *.midi)</translation>
    </message>
    <message>
        <source>The loop could not be loaded: %1</source>
        <translation>No se pudo cargar el bucle: %1</translation>
    </message>
    <message>
        <source>Sa&amp;ve the loop as a MIDI file...</source>
        <translation>G&amp;uardar el bucle como archivo MIDI...</translation>
    </message>
    <message>
        <source>Load a loop from a MIDI &amp;file...</source>
        <translation>Cargar un bucle desde un archivo M&amp;IDI...</translation>
    </message>
    <message>
        <source>&amp;Undo last layer</source>
        <translation>&amp;Deshacer la última capa</translation>
    </message>
    <message>
        <source>Re&amp;do layer</source>
        <translation>Re&amp;hacer la capa</translation>
    </message>
    <message>
        <source>&amp;Click at the tempo</source>
        <translation>&amp;Clic al tempo</translation>
    </message>
    <message>
        <source>Count &amp;in a bar before recording</source>
        <translation>Pr&amp;ecuenta de un compás antes de grabar</translation>
    </message>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation>%1 ya existe. ¿Reemplazarlo?</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Reemplazar</translation>
    </message>
    <message>
        <source>Take not saved</source>
        <translation>Toma no guardada</translation>
    </message>
    <message>
        <source>Open a sound bank</source>
        <translation>Abrir un banco de sonidos</translation>
    </message>
    <message>
        <source>SoundFont banks (*.sf2 *.sf3)</source>
        <translation>Bancos SoundFont (*.sf2 *.sf3)</translation>
    </message>
    <message>
        <source>&amp;Open sound bank...</source>
        <translation>&amp;Abrir banco de sonidos...</translation>
    </message>
    <message>
        <source>Recent sound &amp;banks</source>
        <translation>&amp;Bancos de sonidos recientes</translation>
    </message>
    <message>
        <source>%1 is not a sound bank that can be played (%2). The sounds stay those of %3.</source>
        <translation>%1 no es un banco de sonidos que se pueda tocar (%2). Los sonidos siguen siendo los de %3.</translation>
    </message>
    <message>
        <source>no bank</source>
        <translation>ningún banco</translation>
    </message>
    <message>
        <source>&amp;Automatic (a MiniLab or KeyLab first, else any keyboard)</source>
        <translation>&amp;Automático (primero un MiniLab o KeyLab, si no cualquier teclado)</translation>
    </message>
    <message>
        <source>%1 plays the sounds. It has no display: the sound and the controls are shown here.</source>
        <translation>%1 toca los sonidos. No tiene pantalla: el sonido y los controles se muestran aquí.</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Sonido</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Ejecución</translation>
    </message>
    <message>
        <source>Sound &amp;output...</source>
        <translation>&amp;Salida de sonido...</translation>
    </message>
    <message>
        <source>Loading the sound bank %1...</source>
        <translation>Cargando el banco de sonidos %1...</translation>
    </message>
    <message>
        <source>Main encoder: turn to change the sound, press for the next family. Pads: drums. Faders: volume, reverb, chorus, drums. Knobs 1 and 2: volume and pan of the keys; knobs 3 to 8: their cutoff, resonance, attack, release, reverb and chorus. Record starts a loop and, while it plays, adds a layer; Play plays it; Stop stops it (twice clears it); Loop plays it round and round or once; Tap tempo sets the tempo of saved files. Everything you play is kept: File, Save last take.</source>
        <translation>Encoder principal: gíralo para cambiar de sonido, púlsalo para pasar a la siguiente familia. Pads: batería. Faders: volumen, reverberación, chorus, batería. Mandos 1 y 2: volumen y panorama del teclado; mandos 3 a 8: su corte de filtro, resonancia, ataque, liberación, reverberación y chorus. Grabar inicia un bucle y, mientras suena, añade una capa; Reproducir lo reproduce; Parar lo detiene (dos veces lo borra); Bucle lo repite sin fin o una sola vez; Marcar tempo fija el tempo de los archivos guardados. Todo lo que tocas se conserva: Archivo, Guardar la última toma.</translation>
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
        <translation>Obtenida ahora: la salida de sonido no está funcionando.</translation>
    </message>
    <message>
        <source>%1 frames: cannot be opened (%2).</source>
        <translation>%1 frames: no se puede abrir (%2).</translation>
    </message>
    <message>
        <source>holds</source>
        <translation>se sostiene</translation>
    </message>
    <message>
        <source>does not hold</source>
        <translation>no se sostiene</translation>
    </message>
    <message>
        <source>%1 frames: %2 of %3 buffers missing and %4 late with 16 voices, %5 missing and %6 late with a bare stream; %7.</source>
        <translation>%1 frames: faltan %2 de %3 búferes y %4 llegan tarde con 16 voces, faltan %5 y %6 tarde con un flujo vacío; %7.</translation>
    </message>
    <message>
        <source>The lowest safe period here is %1 frames: press OK to use it.</source>
        <translation>El período seguro más bajo aquí es de %1 frames: pulse Aceptar para usarlo.</translation>
    </message>
    <message>
        <source>No period held: keep the current one.</source>
        <translation>Ningún período se sostuvo: mantenga el actual.</translation>
    </message>
    <message>
        <source>Playing each period with 16 voices and with a bare stream; this takes up to a minute and the keyboard is silent meanwhile...</source>
        <translation>Se reproduce cada período con 16 voces y con un flujo vacío; tarda hasta un minuto y el teclado queda en silencio mientras tanto...</translation>
    </message>
    <message>
        <source>Automatic (PulseAudio or PipeWire, else ALSA)</source>
        <translation>Automático (PulseAudio o PipeWire; si no, ALSA)</translation>
    </message>
    <message>
        <source>PulseAudio (also PipeWire&apos;s PulseAudio service)</source>
        <translation>PulseAudio (también el servicio PulseAudio de PipeWire)</translation>
    </message>
    <message>
        <source>ALSA, straight to the sound card</source>
        <translation>ALSA, directo a la tarjeta de sonido</translation>
    </message>
    <message>
        <source>Default output (follows the system&apos;s choice)</source>
        <translation>Salida predeterminada (sigue la elección del sistema)</translation>
    </message>
    <message>
        <source>Sound output</source>
        <translation>Salida de sonido</translation>
    </message>
    <message>
        <source>&amp;Sound system:</source>
        <translation>&amp;Sistema de sonido:</translation>
    </message>
    <message>
        <source>&amp;Device:</source>
        <translation>&amp;Dispositivo:</translation>
    </message>
    <message>
        <source>Sample &amp;rate:</source>
        <translation>F&amp;recuencia de muestreo:</translation>
    </message>
    <message>
        <source>&amp;Period (frames):</source>
        <translation>&amp;Período (frames):</translation>
    </message>
    <message>
        <source>Number of p&amp;eriods:</source>
        <translation>&amp;Número de períodos:</translation>
    </message>
    <message>
        <source>S&amp;teady timing (every note exactly one period after the key)</source>
        <translation>&amp;Tiempo estable (cada nota exactamente un período después de la tecla)</translation>
    </message>
    <message>
        <source>&amp;Find the lowest safe latency</source>
        <translation>&amp;Buscar la latencia segura más baja</translation>
    </message>
    <message>
        <source>The device&apos;s own</source>
        <translation>La del dispositivo</translation>
    </message>
    <message>
        <source>Obtained now, at %1 x %2 frames: %3 ms (as the sound server or device reports it).</source>
        <translation>Obtenida ahora, con %1 x %2 frames: %3 ms (según informa el servidor de sonido o el dispositivo).</translation>
    </message>
</context>
<context>
    <name>PlayingPanel</name>
    <message>
        <source>Linear</source>
        <translation>Lineal</translation>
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
        <translation>Fija</translation>
    </message>
    <message>
        <source>Calibrated</source>
        <translation>Calibrada</translation>
    </message>
    <message>
        <source>One sound</source>
        <translation>Un sonido</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>División</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>Capas</translation>
    </message>
    <message>
        <source>Transpose</source>
        <translation>Transponer</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Teclas</translation>
    </message>
    <message>
        <source>Split key</source>
        <translation>Tecla división</translation>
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
        <translation>Pulse la tecla donde empieza la parte superior.</translation>
    </message>
    <message>
        <source>Calibration: strike softly (%1 to go).</source>
        <translation>Calibración: toque suave (faltan %1).</translation>
    </message>
    <message>
        <source>Calibration: now strike hard (%1 to go).</source>
        <translation>Calibración: ahora toque fuerte (faltan %1).</translation>
    </message>
    <message>
        <source>Calibrated: soft strikes now play softly, hard ones reach the top.</source>
        <translation>Calibrado: los toques suaves suenan suaves y los fuertes llegan al máximo.</translation>
    </message>
    <message>
        <source>Split key: %1 (press to set)</source>
        <translation>Tecla de división: %1 (pulse para elegir)</translation>
    </message>
    <message>
        <source>Touch</source>
        <translation>Toque</translation>
    </message>
    <message>
        <source> semitones</source>
        <translation> semitonos</translation>
    </message>
    <message>
        <source>Volume of the second sound</source>
        <translation>Volumen del segundo sonido</translation>
    </message>
    <message>
        <source>Velocity of every strike with Fixed</source>
        <translation>Velocidad de cada toque con Fija</translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation>Calibrar</translation>
    </message>
    <message>
        <source>Strike softly a few times, then hard: the curve is fitted to your touch</source>
        <translation>Toque suave unas veces y luego fuerte: la curva se ajusta a su toque</translation>
    </message>
    <message>
        <source>Transpose:</source>
        <translation>Transponer:</translation>
    </message>
    <message>
        <source>Sounds:</source>
        <translation>Sonidos:</translation>
    </message>
    <message>
        <source>Second sound:</source>
        <translation>Segundo sonido:</translation>
    </message>
    <message>
        <source>Pads:</source>
        <translation>Pulsadores:</translation>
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
        <translation>Percusión cromática</translation>
    </message>
    <message>
        <source>Organs</source>
        <translation>Órganos</translation>
    </message>
    <message>
        <source>Guitars</source>
        <translation>Guitarras</translation>
    </message>
    <message>
        <source>Basses</source>
        <translation>Bajos</translation>
    </message>
    <message>
        <source>Strings</source>
        <translation>Cuerdas</translation>
    </message>
    <message>
        <source>Ensembles</source>
        <translation>Conjuntos</translation>
    </message>
    <message>
        <source>Brass</source>
        <translation>Metales</translation>
    </message>
    <message>
        <source>Reeds</source>
        <translation>Lengüetas</translation>
    </message>
    <message>
        <source>Pipes and flutes</source>
        <translation>Flautas</translation>
    </message>
    <message>
        <source>Synth leads</source>
        <translation>Leads sinte</translation>
    </message>
    <message>
        <source>Synth pads</source>
        <translation>Pads sinte</translation>
    </message>
    <message>
        <source>Synth effects</source>
        <translation>Efectos sinte</translation>
    </message>
    <message>
        <source>World</source>
        <translation>Étnicos</translation>
    </message>
    <message>
        <source>Percussion</source>
        <translation>Percusión</translation>
    </message>
    <message>
        <source>Sound effects</source>
        <translation>Efectos</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volumen</translation>
    </message>
    <message>
        <source>Reverb</source>
        <translation>Reverberación</translation>
    </message>
    <message>
        <source>Chorus</source>
        <translation>Chorus</translation>
    </message>
    <message>
        <source>Drums</source>
        <translation>Batería</translation>
    </message>
    <message>
        <source>Keys volume</source>
        <translation>Volumen teclado</translation>
    </message>
    <message>
        <source>Keys pan</source>
        <translation>Pan teclado</translation>
    </message>
    <message>
        <source>Kick 2</source>
        <translation>Bombo 2</translation>
    </message>
    <message>
        <source>Kick</source>
        <translation>Bombo</translation>
    </message>
    <message>
        <source>Side stick</source>
        <translation>Golpe de aro</translation>
    </message>
    <message>
        <source>Snare</source>
        <translation>Caja</translation>
    </message>
    <message>
        <source>Hand clap</source>
        <translation>Palmas</translation>
    </message>
    <message>
        <source>Snare 2</source>
        <translation>Caja 2</translation>
    </message>
    <message>
        <source>Low floor tom</source>
        <translation>Tom base grave</translation>
    </message>
    <message>
        <source>Closed hi-hat</source>
        <translation>Hi-hat cerrado</translation>
    </message>
    <message>
        <source>High floor tom</source>
        <translation>Tom base agudo</translation>
    </message>
    <message>
        <source>Pedal hi-hat</source>
        <translation>Hi-hat pedal</translation>
    </message>
    <message>
        <source>Low tom</source>
        <translation>Tom grave</translation>
    </message>
    <message>
        <source>Open hi-hat</source>
        <translation>Hi-hat abierto</translation>
    </message>
    <message>
        <source>Low-mid tom</source>
        <translation>Tom medio grave</translation>
    </message>
    <message>
        <source>High-mid tom</source>
        <translation>Tom medio agudo</translation>
    </message>
    <message>
        <source>Crash cymbal</source>
        <translation>Platillo crash</translation>
    </message>
    <message>
        <source>High tom</source>
        <translation>Tom agudo</translation>
    </message>
    <message>
        <source>Ride cymbal</source>
        <translation>Platillo ride</translation>
    </message>
    <message>
        <source>Chinese cymbal</source>
        <translation>Platillo china</translation>
    </message>
    <message>
        <source>Ride bell</source>
        <translation>Campana ride</translation>
    </message>
    <message>
        <source>Tambourine</source>
        <translation>Pandereta</translation>
    </message>
    <message>
        <source>Splash cymbal</source>
        <translation>Platillo splash</translation>
    </message>
    <message>
        <source>Cowbell</source>
        <translation>Cencerro</translation>
    </message>
    <message>
        <source>Crash cymbal 2</source>
        <translation>Platillo crash 2</translation>
    </message>
    <message>
        <source>%1 - sound %2 of %3</source>
        <translation>%1 - sonido %2 de %3</translation>
    </message>
    <message>
        <source>Sound: starting...</source>
        <translation>Audio: iniciando...</translation>
    </message>
    <message>
        <source>No sound bank found: reinstall Kalimbrosia (or set the KALIMBROSIA_SOUNDS variable to a folder of .sf2 files).</source>
        <translation>No se ha encontrado ningún banco de sonidos: reinstala Kalimbrosia (o indica en la variable KALIMBROSIA_SOUNDS una carpeta con archivos .sf2).</translation>
    </message>
    <message>
        <source>The sound bank %1 cannot be read: %2</source>
        <translation>No se puede leer el banco de sonidos %1: %2</translation>
    </message>
    <message>
        <source>No sound output found: plug in headphones or speakers. Kalimbrosia tries again every few seconds.</source>
        <translation>No se ha encontrado ninguna salida de audio: conecta auriculares o altavoces. Kalimbrosia lo vuelve a intentar cada pocos segundos.</translation>
    </message>
    <message>
        <source>The sound output cannot be used (%1). Close the programs that may hold it; Kalimbrosia tries again every few seconds.</source>
        <translation>No se puede usar la salida de audio (%1). Cierra los programas que puedan estar ocupándola; Kalimbrosia lo vuelve a intentar cada pocos segundos.</translation>
    </message>
    <message>
        <source>Sound: %1 (%2), %3 kHz, latency about %4 ms.</source>
        <translation>Audio: %1 (%2), %3 kHz, latencia de unos %4 ms.</translation>
    </message>
    <message>
        <source>No sound</source>
        <translation>Ningún sonido</translation>
    </message>
    <message>
        <source>Sound of the keys</source>
        <translation>Sonido del teclado</translation>
    </message>
    <message>
        <source>Drums and mix</source>
        <translation>Batería y mezcla</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>Previous sound (main encoder of the MiniLab turned left)</source>
        <translation>Sonido anterior (encoder principal del MiniLab girado a la izquierda)</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Next sound (main encoder of the MiniLab turned right)</source>
        <translation>Sonido siguiente (encoder principal del MiniLab girado a la derecha)</translation>
    </message>
    <message>
        <source>Next family</source>
        <translation>Familia siguiente</translation>
    </message>
    <message>
        <source>First sound of the next family (main encoder of the MiniLab pressed)</source>
        <translation>Primer sonido de la familia siguiente (encoder principal del MiniLab pulsado)</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>Sonidos</translation>
    </message>
    <message>
        <source>Drum kit of the &amp;pads:</source>
        <translation>Kit de batería de los &amp;pads:</translation>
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
        <translation>Flautas</translation>
    </message>
    <message>
        <source>Synth FX</source>
        <translation>FX sinte</translation>
    </message>
    <message>
        <source>Sound FX</source>
        <translation>Efectos</translation>
    </message>
    <message>
        <source>Cutoff</source>
        <translation>Corte</translation>
    </message>
    <message>
        <source>Resonance</source>
        <translation>Resonancia</translation>
    </message>
    <message>
        <source>Attack</source>
        <translation>Ataque</translation>
    </message>
    <message>
        <source>Release</source>
        <translation>Extinción</translation>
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
        <translation>Volumen 2.º</translation>
    </message>
    <message>
        <source>Favourites</source>
        <translation>Favoritos</translation>
    </message>
    <message>
        <source>Star this sound: the favourites come first in the list, and the main encoder&apos;s press reaches them after the last family</source>
        <translation>Marcar este sonido: los favoritos aparecen primero en la lista y al pulsar el codificador principal se llega a ellos tras la última familia</translation>
    </message>
    <message>
        <source>Favourite</source>
        <translation>Favorito</translation>
    </message>
    <message>
        <source>The chosen output %1 is not there: playing on the default output.</source>
        <translation>La salida elegida %1 no está: se reproduce por la salida predeterminada.</translation>
    </message>
    <message>
        <source>Sound output...</source>
        <translation>Salida de sonido...</translation>
    </message>
    <message>
        <source>Sound system, device and latency</source>
        <translation>Sistema de sonido, dispositivo y latencia</translation>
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
        <translation>Muestra los mandos, faders, pads y teclas del MiniLab 3 mientras tocas.</translation>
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
        <translation>Conecta tu MiniLab 3</translation>
    </message>
    <message>
        <source>Recording a loop: %1 s</source>
        <translation>Grabando un bucle: %1 s</translation>
    </message>
    <message>
        <source>Adding a layer: %1 s</source>
        <translation>Añadiendo una capa: %1 s</translation>
    </message>
    <message>
        <source>Loop of %1 s, playing</source>
        <translation>Bucle de %1 s sonando</translation>
    </message>
    <message>
        <source>Loop of %1 s, playing once</source>
        <translation>Bucle de %1 s, una vez</translation>
    </message>
    <message>
        <source>Loop of %1 s, stopped</source>
        <translation>Bucle de %1 s, parado</translation>
    </message>
    <message>
        <source>Looper: press Record</source>
        <translation>Looper: pulsa Grabar</translation>
    </message>
    <message>
        <source>Counting in one bar</source>
        <translation>Precuenta de un compás</translation>
    </message>
    <message>
        <source>Transpose %1</source>
        <translation>Transposición %1</translation>
    </message>
</context>
<context>
    <name>Updater</name>
    <message>
        <source>%1 bytes received out of %2</source>
        <translation>%1 bytes recibidos de %2</translation>
    </message>
    <message>
        <source>the SHA-256 checksum does not match the release</source>
        <translation>la suma de comprobación SHA-256 no coincide con la de la versión publicada</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Actualizaciones</translation>
    </message>
    <message>
        <source>Could not check for updates: %1</source>
        <translation>No se pudo buscar actualizaciones: %1</translation>
    </message>
    <message>
        <source>%1 is not a secure (HTTPS) address.</source>
        <translation>%1 no es una dirección segura (HTTPS).</translation>
    </message>
    <message>
        <source>no version has been published yet.</source>
        <translation>todavía no se ha publicado ninguna versión.</translation>
    </message>
    <message>
        <source>The server&apos;s answer could not be read: %1</source>
        <translation>No se pudo leer la respuesta del servidor: %1</translation>
    </message>
    <message>
        <source>Kalimbrosia is up to date (version %1).</source>
        <translation>Kalimbrosia está actualizado (versión %1).</translation>
    </message>
    <message>
        <source>Update available</source>
        <translation>Actualización disponible</translation>
    </message>
    <message>
        <source>&lt;b&gt;Kalimbrosia %1&lt;/b&gt; is available.&lt;br&gt;You have version %2.</source>
        <translation>&lt;b&gt;Kalimbrosia %1&lt;/b&gt; ya está disponible.&lt;br&gt;Tienes la versión %2.</translation>
    </message>
    <message>
        <source>What&apos;s new:</source>
        <translation>Novedades:</translation>
    </message>
    <message>
        <source>Install now? Kalimbrosia will close and start again.</source>
        <translation>¿Instalar ahora? Kalimbrosia se cerrará y volverá a iniciarse.</translation>
    </message>
    <message>
        <source>Open the download page?</source>
        <translation>¿Abrir la página de descarga?</translation>
    </message>
    <message>
        <source>Skip this version (do not offer it again at start-up)</source>
        <translation>Omitir esta versión (no volver a ofrecerla al iniciar)</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Instalar</translation>
    </message>
    <message>
        <source>Open the page</source>
        <translation>Abrir la página</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Más tarde</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Actualización</translation>
    </message>
    <message>
        <source>The folder of Kalimbrosia (%1) cannot be written to: download the new version from the page that will open.</source>
        <translation>No se puede escribir en la carpeta de Kalimbrosia (%1): descarga la nueva versión desde la página que se abrirá.</translation>
    </message>
    <message>
        <source>Downloading Kalimbrosia %1...</source>
        <translation>Descargando Kalimbrosia %1...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>No se pudo escribir %1: %2</translation>
    </message>
    <message>
        <source>Incomplete download (%1). Nothing was changed.</source>
        <translation>Descarga incompleta (%1). No se ha cambiado nada.</translation>
    </message>
    <message>
        <source>The download could not be saved.</source>
        <translation>No se pudo guardar la descarga.</translation>
    </message>
    <message>
        <source>Could not rename the downloaded file to %1.</source>
        <translation>No se pudo cambiar el nombre del archivo descargado a %1.</translation>
    </message>
    <message>
        <source>Installation postponed. The file is ready: %1</source>
        <translation>Instalación aplazada. El archivo está listo: %1</translation>
    </message>
    <message>
        <source>New version downloaded but it could not be started: %1</source>
        <translation>La nueva versión se ha descargado, pero no se pudo iniciar: %1</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>el disco está lleno</translation>
    </message>
    <message>
        <source>the connection ended before the answer</source>
        <translation>la conexión terminó antes de completarse la respuesta</translation>
    </message>
    <message>
        <source>the server answered %1 %2</source>
        <translation>el servidor respondió %1 %2</translation>
    </message>
    <message>
        <source>the server sent nothing for %1 seconds</source>
        <translation>el servidor no envió nada durante %1 segundos</translation>
    </message>
    <message>
        <source>the server took longer than %1 seconds</source>
        <translation>el servidor tardó más de %1 segundos</translation>
    </message>
    <message>
        <source>the server&apos;s header is too long</source>
        <translation>la cabecera de la respuesta del servidor es demasiado larga</translation>
    </message>
    <message>
        <source>the server&apos;s answer is not a readable HTTP answer</source>
        <translation>la respuesta del servidor no es una respuesta HTTP legible</translation>
    </message>
    <message>
        <source>the server sends more than %1</source>
        <translation>el servidor envía más de %1</translation>
    </message>
    <message>
        <source>the server sends on to an address that is not HTTPS</source>
        <translation>el servidor redirige a una dirección que no es HTTPS</translation>
    </message>
    <message>
        <source>the server sends on too many times</source>
        <translation>el servidor redirige demasiadas veces</translation>
    </message>
    <message>
        <source>A check for updates is already running. Its result will be shown when it ends, within a minute at the latest.</source>
        <translation>Ya hay una búsqueda de actualizaciones en curso. Su resultado se mostrará cuando termine, como mucho en un minuto.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Kalimbrosia %1&lt;/b&gt; (%3) is available.&lt;br&gt;You have version %2.</source>
        <translation>&lt;b&gt;Kalimbrosia %1&lt;/b&gt; (%3) ya está disponible.&lt;br&gt;Tienes la versión %2.</translation>
    </message>
    <message>
        <source>There is not enough free space in %1 for the new version: it needs %2 and %3 are free. Nothing was changed.</source>
        <translation>No hay espacio libre suficiente en %1 para la nueva versión: necesita %2 y quedan %3 libres. No se ha cambiado nada.</translation>
    </message>
    <message>
        <source>The disk is full: the new version could not be saved in %1. Nothing was changed.</source>
        <translation>El disco está lleno: no se pudo guardar la nueva versión en %1. No se ha cambiado nada.</translation>
    </message>
</context>
</TS>
