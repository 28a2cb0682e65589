<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>DiagnosticDialog</name>
    <message>
        <source>MIDI diagnostic</source>
        <translation>Diagnostic MIDI</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Mettre en pause</translation>
    </message>
    <message>
        <source>Stops adding messages to the list (the keyboard keeps working).</source>
        <translation>Cesse d&apos;ajouter des messages à la liste (le clavier continue de fonctionner).</translation>
    </message>
    <message>
        <source>Ask the keyboard who it is</source>
        <translation>Demander au clavier qui il est</translation>
    </message>
    <message>
        <source>Sends the MIDI identity request: the answer shows the model and the firmware version.</source>
        <translation>Envoie la demande d&apos;identité MIDI : la réponse indique le modèle et la version du firmware.</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Copy all</source>
        <translation>Tout copier</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Enregistrer...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Save the MIDI diagnostic</source>
        <translation>Enregistrer le diagnostic MIDI</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Fichiers texte (*.txt)</translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <translation>Enregistré dans %1</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>Impossible d&apos;écrire %1 : %2</translation>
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
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Play</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêt</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Enregistrement</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Boucle</translation>
    </message>
    <message>
        <source>Tap tempo</source>
        <translation>Tap tempo</translation>
    </message>
    <message>
        <source>Ready to play</source>
        <translation>Prêt à jouer</translation>
    </message>
    <message>
        <source>No sound output</source>
        <translation>Son indisponible</translation>
    </message>
    <message>
        <source>Pads</source>
        <translation>Pads</translation>
    </message>
    <message>
        <source>No sounds</source>
        <translation>Aucun son</translation>
    </message>
    <message>
        <source>Fader %1</source>
        <translation>Fader %1</translation>
    </message>
    <message>
        <source>Knob %1</source>
        <translation>Potentiomètre %1</translation>
    </message>
    <message>
        <source>Reconnect</source>
        <translation>Reconnecter</translation>
    </message>
    <message>
        <source>Closes the connection to the keyboard and searches for it again.</source>
        <translation>Ferme la connexion au clavier et le recherche à nouveau.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Keyboard</source>
        <translation>&amp;Clavier</translation>
    </message>
    <message>
        <source>&amp;Reconnect</source>
        <translation>&amp;Reconnecter</translation>
    </message>
    <message>
        <source>MIDI &amp;diagnostic...</source>
        <translation>&amp;Diagnostic MIDI...</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Langue</translation>
    </message>
    <message>
        <source>Automatic (language of the system)</source>
        <translation>Automatique (langue du système)</translation>
    </message>
    <message>
        <source>Help translate Kalimbrosia...</source>
        <translation>Aider à traduire Kalimbrosia...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>Check for &amp;updates...</source>
        <translation>Rechercher des &amp;mises à jour...</translation>
    </message>
    <message>
        <source>Check for updates at start-up</source>
        <translation>Rechercher les mises à jour au démarrage</translation>
    </message>
    <message>
        <source>&amp;Report a problem...</source>
        <translation>&amp;Signaler un problème...</translation>
    </message>
    <message>
        <source>&amp;About Kalimbrosia</source>
        <translation>À &amp;propos de Kalimbrosia</translation>
    </message>
    <message>
        <source>none found</source>
        <translation>aucune trouvée</translation>
    </message>
    <message>
        <source>About Kalimbrosia</source>
        <translation>À propos de Kalimbrosia</translation>
    </message>
    <message>
        <source>Turns an Arturia MiniLab 3 into an instrument of its own: play General MIDI sounds and drums, without a DAW.</source>
        <translation>Fait d&apos;un Arturia MiniLab 3 un instrument à part entière : jouez les sons et les batteries General MIDI, sans DAW.</translation>
    </message>
    <message>
        <source>Made with Qt (The Qt Company and contributors), FluidSynth (Peter Hanappe, Josh Green, Tom Moebert and contributors), RtMidi and RtAudio (Gary P. Scavone and contributors).</source>
        <translation>Réalisé avec Qt (The Qt Company et ses contributeurs), FluidSynth (Peter Hanappe, Josh Green, Tom Moebert et ses contributeurs), RtMidi et RtAudio (Gary P. Scavone et ses contributeurs).</translation>
    </message>
    <message>
        <source>The sounds come from a SoundFont bank: FluidR3_GM by Frank Wen, TimGM6mb by Tim Brechbill or GeneralUser GS by S. Christian Collins, whichever is installed. Bank in use: %1</source>
        <translation>Les sons viennent d&apos;une banque SoundFont : FluidR3_GM de Frank Wen, TimGM6mb de Tim Brechbill ou GeneralUser GS de S. Christian Collins, selon celle qui est installée. Banque utilisée : %1</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>The keyboard seems to be used by another program: close the other music software (Analog Lab, your DAW...) then click Reconnect.</source>
        <translation>Le clavier semble utilisé par un autre programme : fermez l&apos;autre logiciel de musique (Analog Lab, votre DAW...) puis cliquez sur Reconnecter.</translation>
    </message>
    <message>
        <source>No MIDI system is available on this computer.</source>
        <translation>Aucun système MIDI n&apos;est disponible sur cet ordinateur.</translation>
    </message>
    <message>
        <source>Looking for your MiniLab 3... Plug it in with its USB cable.</source>
        <translation>Recherche de votre MiniLab 3... Branchez-le avec son câble USB.</translation>
    </message>
    <message>
        <source>Your %1 is not in DAW mode: press Shift + Pad 3 until its display shows DAW.</source>
        <translation>Votre %1 n&apos;est pas en mode DAW : appuyez sur Shift + Pad 3 jusqu&apos;à ce que son écran affiche DAW.</translation>
    </message>
    <message>
        <source>%1 connected.</source>
        <translation>%1 connecté.</translation>
    </message>
    <message>
        <source>Firmware %1.</source>
        <translation>Firmware %1.</translation>
    </message>
    <message>
        <source>Its display and lights cannot be reached (no MIDI output).</source>
        <translation>Son écran et ses voyants sont injoignables (pas de sortie MIDI).</translation>
    </message>
    <message>
        <source>MIDI problem: %1</source>
        <translation>Problème MIDI : %1</translation>
    </message>
    <message>
        <source>Rec %1 s</source>
        <translation>Enr. %1 s</translation>
    </message>
    <message>
        <source>Overdub %1 s</source>
        <translation>Superpos. %1 s</translation>
    </message>
    <message>
        <source>Playing, looped</source>
        <translation>En boucle</translation>
    </message>
    <message>
        <source>Playing once</source>
        <translation>Lecture unique</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Arrêté</translation>
    </message>
    <message>
        <source>Loop: repeat</source>
        <translation>Boucle : répéter</translation>
    </message>
    <message>
        <source>Loop: play once</source>
        <translation>Boucle : 1 fois</translation>
    </message>
    <message>
        <source>Tap again</source>
        <translation>Tapez encore</translation>
    </message>
    <message>
        <source>%1 BPM</source>
        <translation>%1 bpm</translation>
    </message>
    <message>
        <source>Loop cleared</source>
        <translation>Boucle effacée</translation>
    </message>
    <message>
        <source>No loop yet</source>
        <translation>Pas de boucle</translation>
    </message>
    <message>
        <source>&amp;Save last take...</source>
        <translation>&amp;Enregistrer la dernière prise...</translation>
    </message>
    <message>
        <source>Save &amp;everything played...</source>
        <translation>Enregistrer &amp;tout ce qui a été joué...</translation>
    </message>
    <message>
        <source>L&amp;ooper</source>
        <translation>L&amp;ooper</translation>
    </message>
    <message>
        <source>&amp;Record</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Lecture</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Arrêt</translation>
    </message>
    <message>
        <source>Play round and round (&amp;Loop)</source>
        <translation>Lire en &amp;boucle</translation>
    </message>
    <message>
        <source>&amp;Tap tempo</source>
        <translation>Ta&amp;p tempo</translation>
    </message>
    <message>
        <source>Nothing has been played yet.</source>
        <translation>Vous n&apos;avez encore rien joué.</translation>
    </message>
    <message>
        <source>Save last take</source>
        <translation>Enregistrer la dernière prise</translation>
    </message>
    <message>
        <source>Save everything played</source>
        <translation>Enregistrer tout ce qui a été joué</translation>
    </message>
    <message>
        <source>MIDI files (*.mid)</source>
        <translation>Fichiers MIDI (*.mid)</translation>
    </message>
    <message>
        <source>The file could not be saved: %1</source>
        <translation>Le fichier n&apos;a pas pu être enregistré : %1</translation>
    </message>
    <message>
        <source>Pad %1, vel. %2</source>
        <translation>Pad %1, vél. %2</translation>
    </message>
    <message>
        <source>Bank A: basics</source>
        <translation>Banque A : base</translation>
    </message>
    <message>
        <source>Bank B: extras</source>
        <translation>Banque B : bonus</translation>
    </message>
    <message>
        <source>The file is too large for a loop.</source>
        <translation>Le fichier est trop volumineux pour une boucle.</translation>
    </message>
    <message>
        <source>This is not a MIDI file.</source>
        <translation>Ce n&apos;est pas un fichier MIDI.</translation>
    </message>
    <message>
        <source>Only MIDI files of format 0 or 1 can be read.</source>
        <translation>Seuls les fichiers MIDI de format 0 ou 1 peuvent être lus.</translation>
    </message>
    <message>
        <source>The MIDI file is cut short.</source>
        <translation>Le fichier MIDI est incomplet.</translation>
    </message>
    <message>
        <source>The MIDI file is damaged.</source>
        <translation>Le fichier MIDI est endommagé.</translation>
    </message>
    <message>
        <source>The MIDI file holds no track.</source>
        <translation>Le fichier MIDI ne contient aucune piste.</translation>
    </message>
    <message>
        <source>The MIDI file is too short for a loop.</source>
        <translation>Le fichier MIDI est trop court pour une boucle.</translation>
    </message>
    <message>
        <source>The MIDI file plays no notes.</source>
        <translation>Le fichier MIDI ne joue aucune note.</translation>
    </message>
    <message>
        <source>Count-in</source>
        <translation>Décompte</translation>
    </message>
    <message>
        <source>Nothing to undo</source>
        <translation>Rien à annuler</translation>
    </message>
    <message>
        <source>Layer undone</source>
        <translation>Couche annulée</translation>
    </message>
    <message>
        <source>Nothing to redo</source>
        <translation>Rien à rétablir</translation>
    </message>
    <message>
        <source>Layer redone</source>
        <translation>Couche rétablie</translation>
    </message>
    <message>
        <source>Click: off</source>
        <translation>Clic : non</translation>
    </message>
    <message>
        <source>Click: on</source>
        <translation>Clic : oui</translation>
    </message>
    <message>
        <source>Count-in: off</source>
        <translation>Décompte : non</translation>
    </message>
    <message>
        <source>Count-in: on</source>
        <translation>Décompte : oui</translation>
    </message>
    <message>
        <source>Save the loop</source>
        <translation>Enregistrer la boucle</translation>
    </message>
    <message>
        <source>There is no loop yet.</source>
        <translation>Il n&apos;y a pas encore de boucle.</translation>
    </message>
    <message>
        <source>Load a loop</source>
        <translation>Charger une boucle</translation>
    </message>
    <message>
        <source>MIDI files (*.mid *.midi)</source>
        <translation>Fichiers MIDI (*.mid *.midi)</translation>
    </message>
    <message>
        <source>The loop could not be loaded: %1</source>
        <translation>La boucle n&apos;a pas pu être chargée : %1</translation>
    </message>
    <message>
        <source>Sa&amp;ve the loop as a MIDI file...</source>
        <translation>Enre&amp;gistrer la boucle en fichier MIDI...</translation>
    </message>
    <message>
        <source>Load a loop from a MIDI &amp;file...</source>
        <translation>C&amp;harger une boucle depuis un fichier MIDI...</translation>
    </message>
    <message>
        <source>&amp;Undo last layer</source>
        <translation>Annuler la dernière &amp;couche</translation>
    </message>
    <message>
        <source>Re&amp;do layer</source>
        <translation>&amp;Rétablir la couche</translation>
    </message>
    <message>
        <source>&amp;Click at the tempo</source>
        <translation>Cl&amp;ic au tempo</translation>
    </message>
    <message>
        <source>Count &amp;in a bar before recording</source>
        <translation>Décompte d&apos;une &amp;mesure avant l&apos;enregistrement</translation>
    </message>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation>%1 existe déjà. Le remplacer ?</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Remplacer</translation>
    </message>
    <message>
        <source>Take not saved</source>
        <translation>Prise non enregistrée</translation>
    </message>
    <message>
        <source>Open a sound bank</source>
        <translation>Ouvrir une banque de sons</translation>
    </message>
    <message>
        <source>SoundFont banks (*.sf2 *.sf3)</source>
        <translation>Banques SoundFont (*.sf2 *.sf3)</translation>
    </message>
    <message>
        <source>&amp;Open sound bank...</source>
        <translation>&amp;Ouvrir une banque de sons...</translation>
    </message>
    <message>
        <source>Recent sound &amp;banks</source>
        <translation>&amp;Banques de sons récentes</translation>
    </message>
    <message>
        <source>%1 is not a sound bank that can be played (%2). The sounds stay those of %3.</source>
        <translation>%1 n’est pas une banque de sons jouable (%2). Les sons restent ceux de %3.</translation>
    </message>
    <message>
        <source>no bank</source>
        <translation>aucune banque</translation>
    </message>
    <message>
        <source>&amp;Automatic (a MiniLab or KeyLab first, else any keyboard)</source>
        <translation>&amp;Automatique (d’abord un MiniLab ou un KeyLab, sinon n’importe quel clavier)</translation>
    </message>
    <message>
        <source>%1 plays the sounds. It has no display: the sound and the controls are shown here.</source>
        <translation>%1 joue les sons. Il n’a pas d’écran : le son et les commandes sont affichés ici.</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Son</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Jeu</translation>
    </message>
    <message>
        <source>Sound &amp;output...</source>
        <translation>S&amp;ortie son...</translation>
    </message>
    <message>
        <source>Loading the sound bank %1...</source>
        <translation>Chargement de la banque de sons %1...</translation>
    </message>
    <message>
        <source>Main encoder: turn to change the sound, press for the next family. Pads: drums. Faders: volume, reverb, chorus, drums. Knobs 1 and 2: volume and pan of the keys; knobs 3 to 8: their cutoff, resonance, attack, release, reverb and chorus. Record starts a loop and, while it plays, adds a layer; Play plays it; Stop stops it (twice clears it); Loop plays it round and round or once; Tap tempo sets the tempo of saved files. Everything you play is kept: File, Save last take.</source>
        <translation>Encodeur principal : tournez pour changer de son, appuyez pour passer à la famille suivante. Pads : batterie. Faders : volume, réverbération, chorus, batterie. Potentiomètres 1 et 2 : volume et panoramique du clavier ; potentiomètres 3 à 8 : sa coupure de filtre, sa résonance, son attaque, son relâchement, sa réverbération et son chorus. Enregistrement démarre une boucle et, pendant la lecture, ajoute une couche ; Lecture la joue ; Arrêt l&apos;arrête (deux fois l&apos;efface) ; Boucle la joue en boucle ou une seule fois ; Tap tempo règle le tempo des fichiers enregistrés. Tout ce que vous jouez est conservé : Fichier, Enregistrer la dernière prise.</translation>
    </message>
</context>
<context>
    <name>OutputSettingsDialog</name>
    <message>
        <source>Requested: %1 ms.</source>
        <translation>Demandée : %1 ms.</translation>
    </message>
    <message>
        <source>Obtained now: the sound output is not running.</source>
        <translation>Obtenue maintenant : la sortie son ne fonctionne pas.</translation>
    </message>
    <message>
        <source>%1 frames: cannot be opened (%2).</source>
        <translation>%1 trames : ouverture impossible (%2).</translation>
    </message>
    <message>
        <source>holds</source>
        <translation>tient</translation>
    </message>
    <message>
        <source>does not hold</source>
        <translation>ne tient pas</translation>
    </message>
    <message>
        <source>%1 frames: %2 of %3 buffers missing and %4 late with 16 voices, %5 missing and %6 late with a bare stream; %7.</source>
        <translation>%1 trames : %2 tampons sur %3 manquants et %4 en retard avec 16 voix, %5 manquants et %6 en retard avec un flux nu ; %7.</translation>
    </message>
    <message>
        <source>The lowest safe period here is %1 frames: press OK to use it.</source>
        <translation>La plus petite période sûre ici est de %1 trames : appuyez sur OK pour l’utiliser.</translation>
    </message>
    <message>
        <source>No period held: keep the current one.</source>
        <translation>Aucune période n’a tenu : gardez l’actuelle.</translation>
    </message>
    <message>
        <source>Playing each period with 16 voices and with a bare stream; this takes up to a minute and the keyboard is silent meanwhile...</source>
        <translation>Chaque période est jouée avec 16 voix et avec un flux nu ; cela prend jusqu’à une minute et le clavier reste muet pendant ce temps...</translation>
    </message>
    <message>
        <source>Automatic (PulseAudio or PipeWire, else ALSA)</source>
        <translation>Automatique (PulseAudio ou PipeWire, sinon ALSA)</translation>
    </message>
    <message>
        <source>PulseAudio (also PipeWire&apos;s PulseAudio service)</source>
        <translation>PulseAudio (aussi le service PulseAudio de PipeWire)</translation>
    </message>
    <message>
        <source>ALSA, straight to the sound card</source>
        <translation>ALSA, directement vers la carte son</translation>
    </message>
    <message>
        <source>Default output (follows the system&apos;s choice)</source>
        <translation>Sortie par défaut (suit le choix du système)</translation>
    </message>
    <message>
        <source>Sound output</source>
        <translation>Sortie son</translation>
    </message>
    <message>
        <source>&amp;Sound system:</source>
        <translation>&amp;Système de son :</translation>
    </message>
    <message>
        <source>&amp;Device:</source>
        <translation>&amp;Périphérique :</translation>
    </message>
    <message>
        <source>Sample &amp;rate:</source>
        <translation>Fréquence d’é&amp;chantillonnage :</translation>
    </message>
    <message>
        <source>&amp;Period (frames):</source>
        <translation>&amp;Période (trames) :</translation>
    </message>
    <message>
        <source>Number of p&amp;eriods:</source>
        <translation>&amp;Nombre de périodes :</translation>
    </message>
    <message>
        <source>S&amp;teady timing (every note exactly one period after the key)</source>
        <translation>&amp;Timing régulier (chaque note exactement une période après la touche)</translation>
    </message>
    <message>
        <source>&amp;Find the lowest safe latency</source>
        <translation>&amp;Trouver la plus petite latence sûre</translation>
    </message>
    <message>
        <source>The device&apos;s own</source>
        <translation>Celle du périphérique</translation>
    </message>
    <message>
        <source>Obtained now, at %1 x %2 frames: %3 ms (as the sound server or device reports it).</source>
        <translation>Obtenue maintenant, à %1 x %2 trames : %3 ms (telle que le serveur de son ou le périphérique l’indique).</translation>
    </message>
</context>
<context>
    <name>PlayingPanel</name>
    <message>
        <source>Linear</source>
        <translation>Linéaire</translation>
    </message>
    <message>
        <source>Soft</source>
        <translation>Douce</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>Dure</translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation>Fixe</translation>
    </message>
    <message>
        <source>Calibrated</source>
        <translation>Calibrée</translation>
    </message>
    <message>
        <source>One sound</source>
        <translation>Un son</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>Partage</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>Superposition</translation>
    </message>
    <message>
        <source>Transpose</source>
        <translation>Transposition</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Touches</translation>
    </message>
    <message>
        <source>Split key</source>
        <translation>Point de partage</translation>
    </message>
    <message>
        <source>Keys touch</source>
        <translation>Toucher touches</translation>
    </message>
    <message>
        <source>Pads touch</source>
        <translation>Toucher pads</translation>
    </message>
    <message>
        <source>Encoder</source>
        <translation>Encodeur</translation>
    </message>
    <message>
        <source>Press the key that starts the upper part.</source>
        <translation>Appuyez sur la touche où commence la partie haute.</translation>
    </message>
    <message>
        <source>Calibration: strike softly (%1 to go).</source>
        <translation>Calibrage : frappez doucement (encore %1).</translation>
    </message>
    <message>
        <source>Calibration: now strike hard (%1 to go).</source>
        <translation>Calibrage : frappez maintenant fort (encore %1).</translation>
    </message>
    <message>
        <source>Calibrated: soft strikes now play softly, hard ones reach the top.</source>
        <translation>Calibré : les frappes douces jouent doucement, les fortes atteignent le maximum.</translation>
    </message>
    <message>
        <source>Split key: %1 (press to set)</source>
        <translation>Touche de partage : %1 (cliquer pour choisir)</translation>
    </message>
    <message>
        <source>Touch</source>
        <translation>Toucher</translation>
    </message>
    <message>
        <source> semitones</source>
        <translation> demi-tons</translation>
    </message>
    <message>
        <source>Volume of the second sound</source>
        <translation>Volume du second son</translation>
    </message>
    <message>
        <source>Velocity of every strike with Fixed</source>
        <translation>Vélocité de chaque frappe avec Fixe</translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation>Calibrer</translation>
    </message>
    <message>
        <source>Strike softly a few times, then hard: the curve is fitted to your touch</source>
        <translation>Frappez doucement quelques fois, puis fort : la courbe s&apos;ajuste à votre toucher</translation>
    </message>
    <message>
        <source>Transpose:</source>
        <translation>Transposition :</translation>
    </message>
    <message>
        <source>Sounds:</source>
        <translation>Sons :</translation>
    </message>
    <message>
        <source>Second sound:</source>
        <translation>Second son :</translation>
    </message>
    <message>
        <source>Pads:</source>
        <translation>Pads :</translation>
    </message>
    <message>
        <source>Keys:</source>
        <translation>Touches :</translation>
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
        <translation>Percussions chromatiques</translation>
    </message>
    <message>
        <source>Organs</source>
        <translation>Orgues</translation>
    </message>
    <message>
        <source>Guitars</source>
        <translation>Guitares</translation>
    </message>
    <message>
        <source>Basses</source>
        <translation>Basses</translation>
    </message>
    <message>
        <source>Strings</source>
        <translation>Cordes</translation>
    </message>
    <message>
        <source>Ensembles</source>
        <translation>Ensembles</translation>
    </message>
    <message>
        <source>Brass</source>
        <translation>Cuivres</translation>
    </message>
    <message>
        <source>Reeds</source>
        <translation>Anches</translation>
    </message>
    <message>
        <source>Pipes and flutes</source>
        <translation>Flûtes</translation>
    </message>
    <message>
        <source>Synth leads</source>
        <translation>Leads synthé</translation>
    </message>
    <message>
        <source>Synth pads</source>
        <translation>Nappes</translation>
    </message>
    <message>
        <source>Synth effects</source>
        <translation>Effets synthé</translation>
    </message>
    <message>
        <source>World</source>
        <translation>Ethniques</translation>
    </message>
    <message>
        <source>Percussion</source>
        <translation>Percussions</translation>
    </message>
    <message>
        <source>Sound effects</source>
        <translation>Bruitages</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Reverb</source>
        <translation>Réverb</translation>
    </message>
    <message>
        <source>Chorus</source>
        <translation>Chorus</translation>
    </message>
    <message>
        <source>Drums</source>
        <translation>Batterie</translation>
    </message>
    <message>
        <source>Keys volume</source>
        <translation>Volume clavier</translation>
    </message>
    <message>
        <source>Keys pan</source>
        <translation>Pan clavier</translation>
    </message>
    <message>
        <source>Kick 2</source>
        <translation>Grosse caisse 2</translation>
    </message>
    <message>
        <source>Kick</source>
        <translation>Grosse caisse</translation>
    </message>
    <message>
        <source>Side stick</source>
        <translation>Bord de caisse</translation>
    </message>
    <message>
        <source>Snare</source>
        <translation>Caisse claire</translation>
    </message>
    <message>
        <source>Hand clap</source>
        <translation>Clap</translation>
    </message>
    <message>
        <source>Snare 2</source>
        <translation>Caisse claire 2</translation>
    </message>
    <message>
        <source>Low floor tom</source>
        <translation>Tom basse grave</translation>
    </message>
    <message>
        <source>Closed hi-hat</source>
        <translation>Charley fermé</translation>
    </message>
    <message>
        <source>High floor tom</source>
        <translation>Tom basse aigu</translation>
    </message>
    <message>
        <source>Pedal hi-hat</source>
        <translation>Charley pédale</translation>
    </message>
    <message>
        <source>Low tom</source>
        <translation>Tom grave</translation>
    </message>
    <message>
        <source>Open hi-hat</source>
        <translation>Charley ouvert</translation>
    </message>
    <message>
        <source>Low-mid tom</source>
        <translation>Tom médium grave</translation>
    </message>
    <message>
        <source>High-mid tom</source>
        <translation>Tom médium aigu</translation>
    </message>
    <message>
        <source>Crash cymbal</source>
        <translation>Cymbale crash</translation>
    </message>
    <message>
        <source>High tom</source>
        <translation>Tom aigu</translation>
    </message>
    <message>
        <source>Ride cymbal</source>
        <translation>Cymbale ride</translation>
    </message>
    <message>
        <source>Chinese cymbal</source>
        <translation>Cymbale china</translation>
    </message>
    <message>
        <source>Ride bell</source>
        <translation>Cloche de ride</translation>
    </message>
    <message>
        <source>Tambourine</source>
        <translation>Tambourin</translation>
    </message>
    <message>
        <source>Splash cymbal</source>
        <translation>Cymbale splash</translation>
    </message>
    <message>
        <source>Cowbell</source>
        <translation>Cloche à vache</translation>
    </message>
    <message>
        <source>Crash cymbal 2</source>
        <translation>Cymbale crash 2</translation>
    </message>
    <message>
        <source>%1 - sound %2 of %3</source>
        <translation>%1 - son %2 sur %3</translation>
    </message>
    <message>
        <source>Sound: starting...</source>
        <translation>Son : démarrage...</translation>
    </message>
    <message>
        <source>No sound bank found: reinstall Kalimbrosia (or set the KALIMBROSIA_SOUNDS variable to a folder of .sf2 files).</source>
        <translation>Aucune banque de sons trouvée : réinstallez Kalimbrosia (ou indiquez dans la variable KALIMBROSIA_SOUNDS un dossier de fichiers .sf2).</translation>
    </message>
    <message>
        <source>The sound bank %1 cannot be read: %2</source>
        <translation>Impossible de lire la banque de sons %1 : %2</translation>
    </message>
    <message>
        <source>No sound output found: plug in headphones or speakers. Kalimbrosia tries again every few seconds.</source>
        <translation>Aucune sortie son trouvée : branchez un casque ou des enceintes. Kalimbrosia réessaie automatiquement à quelques secondes d&apos;intervalle.</translation>
    </message>
    <message>
        <source>The sound output cannot be used (%1). Close the programs that may hold it; Kalimbrosia tries again every few seconds.</source>
        <translation>La sortie son est inutilisable (%1). Fermez les programmes qui pourraient l&apos;occuper ; Kalimbrosia réessaie automatiquement à quelques secondes d&apos;intervalle.</translation>
    </message>
    <message>
        <source>Sound: %1 (%2), %3 kHz, latency about %4 ms.</source>
        <translation>Son : %1 (%2), %3 kHz, latence d&apos;environ %4 ms.</translation>
    </message>
    <message>
        <source>No sound</source>
        <translation>Aucun son</translation>
    </message>
    <message>
        <source>Sound of the keys</source>
        <translation>Son du clavier</translation>
    </message>
    <message>
        <source>Drums and mix</source>
        <translation>Batterie et mixage</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <source>Previous sound (main encoder of the MiniLab turned left)</source>
        <translation>Son précédent (encodeur principal du MiniLab tourné vers la gauche)</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Next sound (main encoder of the MiniLab turned right)</source>
        <translation>Son suivant (encodeur principal du MiniLab tourné vers la droite)</translation>
    </message>
    <message>
        <source>Next family</source>
        <translation>Famille suivante</translation>
    </message>
    <message>
        <source>First sound of the next family (main encoder of the MiniLab pressed)</source>
        <translation>Premier son de la famille suivante (encodeur principal du MiniLab enfoncé)</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>Sons</translation>
    </message>
    <message>
        <source>Drum kit of the &amp;pads:</source>
        <translation>Kit de batterie des &amp;pads :</translation>
    </message>
    <message>
        <source>Fader %1 of the MiniLab</source>
        <translation>Fader %1 du MiniLab</translation>
    </message>
    <message>
        <source>Chrom. perc.</source>
        <translation>Perc. chrom.</translation>
    </message>
    <message>
        <source>Flutes</source>
        <translation>Flûtes</translation>
    </message>
    <message>
        <source>Synth FX</source>
        <translation>FX synthé</translation>
    </message>
    <message>
        <source>Sound FX</source>
        <translation>Bruitages</translation>
    </message>
    <message>
        <source>Cutoff</source>
        <translation>Coupure</translation>
    </message>
    <message>
        <source>Resonance</source>
        <translation>Résonance</translation>
    </message>
    <message>
        <source>Attack</source>
        <translation>Attaque</translation>
    </message>
    <message>
        <source>Release</source>
        <translation>Relâchement</translation>
    </message>
    <message>
        <source>Keys reverb</source>
        <translation>Réverb touches</translation>
    </message>
    <message>
        <source>Keys chorus</source>
        <translation>Chorus touches</translation>
    </message>
    <message>
        <source>Second volume</source>
        <translation>Volume 2e son</translation>
    </message>
    <message>
        <source>Favourites</source>
        <translation>Favoris</translation>
    </message>
    <message>
        <source>Star this sound: the favourites come first in the list, and the main encoder&apos;s press reaches them after the last family</source>
        <translation>Marquer ce son : les favoris viennent en tête de liste, et un appui sur l&apos;encodeur principal les atteint après la dernière famille</translation>
    </message>
    <message>
        <source>Favourite</source>
        <translation>Favori</translation>
    </message>
    <message>
        <source>The chosen output %1 is not there: playing on the default output.</source>
        <translation>La sortie choisie %1 est absente : lecture sur la sortie par défaut.</translation>
    </message>
    <message>
        <source>Sound output...</source>
        <translation>Sortie son...</translation>
    </message>
    <message>
        <source>Sound system, device and latency</source>
        <translation>Système de son, périphérique et latence</translation>
    </message>
</context>
<context>
    <name>SurfaceView</name>
    <message>
        <source>MiniLab 3 view</source>
        <translation>Vue du MiniLab 3</translation>
    </message>
    <message>
        <source>Shows the knobs, faders, pads and keys of the MiniLab 3 as you play them.</source>
        <translation>Montre les potentiomètres, faders, pads et touches du MiniLab 3 pendant que vous jouez.</translation>
    </message>
    <message>
        <source>Sustain</source>
        <translation>Sustain</translation>
    </message>
    <message>
        <source>Pads - bank A (1-8)</source>
        <translation>Pads - banque A (1-8)</translation>
    </message>
    <message>
        <source>Pads - bank B (9-16)</source>
        <translation>Pads - banque B (9-16)</translation>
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
        <translation>Branchez votre MiniLab 3</translation>
    </message>
    <message>
        <source>Recording a loop: %1 s</source>
        <translation>Enregistrement : %1 s</translation>
    </message>
    <message>
        <source>Adding a layer: %1 s</source>
        <translation>Ajout d&apos;une couche : %1 s</translation>
    </message>
    <message>
        <source>Loop of %1 s, playing</source>
        <translation>Boucle de %1 s en lecture</translation>
    </message>
    <message>
        <source>Loop of %1 s, playing once</source>
        <translation>Boucle de %1 s, lue une fois</translation>
    </message>
    <message>
        <source>Loop of %1 s, stopped</source>
        <translation>Boucle de %1 s, arrêtée</translation>
    </message>
    <message>
        <source>Looper: press Record</source>
        <translation>Looper : touche Enregistrement</translation>
    </message>
    <message>
        <source>Counting in one bar</source>
        <translation>Décompte d&apos;une mesure</translation>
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
        <translation>%1 octets reçus sur %2</translation>
    </message>
    <message>
        <source>the SHA-256 checksum does not match the release</source>
        <translation>la somme de contrôle SHA-256 ne correspond pas à celle de la version publiée</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Mises à jour</translation>
    </message>
    <message>
        <source>Could not check for updates: %1</source>
        <translation>Impossible de rechercher les mises à jour : %1</translation>
    </message>
    <message>
        <source>%1 is not a secure (HTTPS) address.</source>
        <translation>%1 n&apos;est pas une adresse sécurisée (HTTPS).</translation>
    </message>
    <message>
        <source>no version has been published yet.</source>
        <translation>aucune version n&apos;a encore été publiée.</translation>
    </message>
    <message>
        <source>The server&apos;s answer could not be read: %1</source>
        <translation>La réponse du serveur est illisible : %1</translation>
    </message>
    <message>
        <source>Kalimbrosia is up to date (version %1).</source>
        <translation>Kalimbrosia est à jour (version %1).</translation>
    </message>
    <message>
        <source>Update available</source>
        <translation>Mise à jour disponible</translation>
    </message>
    <message>
        <source>&lt;b&gt;Kalimbrosia %1&lt;/b&gt; is available.&lt;br&gt;You have version %2.</source>
        <translation>&lt;b&gt;Kalimbrosia %1&lt;/b&gt; est disponible.&lt;br&gt;Vous avez la version %2.</translation>
    </message>
    <message>
        <source>What&apos;s new:</source>
        <translation>Nouveautés :</translation>
    </message>
    <message>
        <source>Install now? Kalimbrosia will close and start again.</source>
        <translation>Installer maintenant ? Kalimbrosia va se fermer puis redémarrer.</translation>
    </message>
    <message>
        <source>Open the download page?</source>
        <translation>Ouvrir la page de téléchargement ?</translation>
    </message>
    <message>
        <source>Skip this version (do not offer it again at start-up)</source>
        <translation>Ignorer cette version (ne plus la proposer au démarrage)</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installer</translation>
    </message>
    <message>
        <source>Open the page</source>
        <translation>Ouvrir la page</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Plus tard</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Mise à jour</translation>
    </message>
    <message>
        <source>The folder of Kalimbrosia (%1) cannot be written to: download the new version from the page that will open.</source>
        <translation>Impossible d&apos;écrire dans le dossier de Kalimbrosia (%1) : téléchargez la nouvelle version depuis la page qui va s&apos;ouvrir.</translation>
    </message>
    <message>
        <source>Downloading Kalimbrosia %1...</source>
        <translation>Téléchargement de Kalimbrosia %1...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>Impossible d&apos;écrire %1 : %2</translation>
    </message>
    <message>
        <source>Incomplete download (%1). Nothing was changed.</source>
        <translation>Téléchargement incomplet (%1). Rien n&apos;a été modifié.</translation>
    </message>
    <message>
        <source>The download could not be saved.</source>
        <translation>Le téléchargement n&apos;a pas pu être enregistré.</translation>
    </message>
    <message>
        <source>Could not rename the downloaded file to %1.</source>
        <translation>Impossible de renommer le fichier téléchargé en %1.</translation>
    </message>
    <message>
        <source>Installation postponed. The file is ready: %1</source>
        <translation>Installation reportée. Le fichier est prêt : %1</translation>
    </message>
    <message>
        <source>New version downloaded but it could not be started: %1</source>
        <translation>La nouvelle version a été téléchargée mais n&apos;a pas pu être lancée : %1</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>le disque est plein</translation>
    </message>
    <message>
        <source>the connection ended before the answer</source>
        <translation>la connexion s&apos;est terminée avant la fin de la réponse</translation>
    </message>
    <message>
        <source>the server answered %1 %2</source>
        <translation>le serveur a répondu %1 %2</translation>
    </message>
    <message>
        <source>the server sent nothing for %1 seconds</source>
        <translation>le serveur n&apos;a rien envoyé pendant %1 secondes</translation>
    </message>
    <message>
        <source>the server took longer than %1 seconds</source>
        <translation>le serveur a mis plus de %1 secondes</translation>
    </message>
    <message>
        <source>the server&apos;s header is too long</source>
        <translation>l&apos;en-tête de la réponse du serveur est trop long</translation>
    </message>
    <message>
        <source>the server&apos;s answer is not a readable HTTP answer</source>
        <translation>la réponse du serveur n&apos;est pas une réponse HTTP lisible</translation>
    </message>
    <message>
        <source>the server sends more than %1</source>
        <translation>le serveur envoie plus de %1</translation>
    </message>
    <message>
        <source>the server sends on to an address that is not HTTPS</source>
        <translation>le serveur redirige vers une adresse qui n&apos;est pas en HTTPS</translation>
    </message>
    <message>
        <source>the server sends on too many times</source>
        <translation>le serveur redirige trop de fois</translation>
    </message>
    <message>
        <source>A check for updates is already running. Its result will be shown when it ends, within a minute at the latest.</source>
        <translation>Une recherche de mises à jour est déjà en cours. Son résultat s&apos;affichera à la fin, au plus tard dans une minute.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Kalimbrosia %1&lt;/b&gt; (%3) is available.&lt;br&gt;You have version %2.</source>
        <translation>&lt;b&gt;Kalimbrosia %1&lt;/b&gt; (%3) est disponible.&lt;br&gt;Vous avez la version %2.</translation>
    </message>
    <message>
        <source>There is not enough free space in %1 for the new version: it needs %2 and %3 are free. Nothing was changed.</source>
        <translation>Il n&apos;y a pas assez d&apos;espace libre dans %1 pour la nouvelle version : elle demande %2 et %3 sont libres. Rien n&apos;a été modifié.</translation>
    </message>
    <message>
        <source>The disk is full: the new version could not be saved in %1. Nothing was changed.</source>
        <translation>Le disque est plein : la nouvelle version n&apos;a pas pu être enregistrée dans %1. Rien n&apos;a été modifié.</translation>
    </message>
</context>
</TS>
