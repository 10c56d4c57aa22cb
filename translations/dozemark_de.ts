<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Autostart</name>
    <message>
        <source>The login entry cannot name %1: the name is not UTF-8 text. Save the week under another name to arm it at login.</source>
        <translation>Der Anmeldeeintrag kann %1 nicht nennen: Der Name ist kein UTF-8-Text. Speichern Sie die Woche unter einem anderen Namen, um sie bei der Anmeldung zu stellen.</translation>
    </message>
    <message>
        <source>The login entry %1 could not be written.</source>
        <translation>Der Anmeldeeintrag %1 konnte nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>CAboutDlg</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>that&apos;s me!</source>
        <translation>das bin ich!</translation>
    </message>
    <message>
        <source>About Dozemark</source>
        <translation>Über Dozemark</translation>
    </message>
    <message>
        <source>Thanks to the tool makers at</source>
        <translation>Dank an die Werkzeugmacher bei</translation>
    </message>
    <message>
        <source>More free alarm sounds at</source>
        <translation>Weitere freie Wecktöne bei</translation>
    </message>
    <message>
        <source>Dozemark Ver 1.02</source>
        <translation>Dozemark Version 1.02</translation>
    </message>
    <message>
        <source>All rights reserved.</source>
        <translation>Alle Rechte vorbehalten.</translation>
    </message>
    <message>
        <source>Can&apos;t locate Readme.txt...
It was in the zip file...
You probably just didn&apos;t extract it with the .exe
I&apos;m going to have to take you to the webpage readme</source>
        <translation>Readme.txt ist nicht zu finden...
Sie war in der ZIP-Datei...
Vermutlich wurde sie nicht zusammen mit der .exe entpackt.
Deshalb geht es jetzt zur Readme auf der Webseite.</translation>
    </message>
    <message>
        <source>Picture of Dozemark&apos;s maker: open the home page</source>
        <translation>Bild des Dozemark-Machers: Homepage öffnen</translation>
    </message>
    <message>
        <source>Open %1</source>
        <translation>%1 öffnen</translation>
    </message>
    <message>
        <source>%1: open its page on the web</source>
        <translation>%1: Seite im Web öffnen</translation>
    </message>
    <message>
        <source>Open the read-me</source>
        <translation>Liesmich öffnen</translation>
    </message>
</context>
<context>
    <name>CAlarmRun</name>
    <message>
        <source>St&amp;op</source>
        <translation>St&amp;opp</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>Sta&amp;rt</translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <translation>&amp;Testen</translation>
    </message>
    <message>
        <source>No Alarms Set</source>
        <translation>Keine Weckzeit gestellt</translation>
    </message>
    <message>
        <source>Can&apos;t Initialize Alarm Timer</source>
        <translation>Der Wecktimer kann nicht eingerichtet werden</translation>
    </message>
    <message>
        <source>The alarm has no sound chosen (media kind %1).</source>
        <translation>Für den Wecker ist kein Klang gewählt (Medienart %1).</translation>
    </message>
    <message>
        <source>There was an error in Beeping
I&apos;ll be damned if I know why</source>
        <translation>Beim Piepen ist ein Fehler aufgetreten
Warum, weiß der Himmel</translation>
    </message>
    <message>
        <source>The alarm could not open %1:
%2</source>
        <translation>Der Wecker konnte %1 nicht öffnen:
%2</translation>
    </message>
    <message>
        <source>The program that opens it did not start within %1 seconds.</source>
        <translation>Das Programm, das sie öffnet, ist nicht innerhalb von %1 Sekunden gestartet.</translation>
    </message>
    <message>
        <source>The next alarm is set for %1.
Disarm it?</source>
        <translation>Der nächste Wecker ist gestellt auf %1.
Ausschalten?</translation>
    </message>
</context>
<context>
    <name>CCdPlayerWindow</name>
    <message>
        <source>Track %1 - %2</source>
        <translation>Titel %1 - %2</translation>
    </message>
    <message>
        <source>Drive:</source>
        <translation>Laufwerk:</translation>
    </message>
    <message>
        <source>Track:</source>
        <translation>Titel:</translation>
    </message>
    <message>
        <source>Elapsed:</source>
        <translation>Gespielt:</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Stopp</translation>
    </message>
</context>
<context>
    <name>CCdTrackPlayer</name>
    <message>
        <source>Can&apos;t open the sound device.</source>
        <translation>Das Audiogerät kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Can&apos;t read track %1 of the CD.</source>
        <translation>Titel %1 der CD kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Can&apos;t play on the sound device.</source>
        <translation>Auf dem Audiogerät kann nicht abgespielt werden.</translation>
    </message>
</context>
<context>
    <name>CCdTrackReader</name>
    <message>
        <source>Can&apos;t open the CD drive &quot;%1&quot;.</source>
        <translation>Das CD-Laufwerk „%1“ kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>There is no audio CD in &quot;%1&quot;.</source>
        <translation>In „%1“ liegt keine Audio-CD.</translation>
    </message>
    <message>
        <source>The CD in &quot;%1&quot; has no audio track %2.</source>
        <translation>Die CD in „%1“ hat keinen Audiotitel %2.</translation>
    </message>
    <message>
        <source>Can&apos;t find track %1 on the CD in &quot;%2&quot;.</source>
        <translation>Titel %1 ist auf der CD in „%2“ nicht zu finden.</translation>
    </message>
    <message>
        <source>Can&apos;t read audio from the CD in &quot;%1&quot;.</source>
        <translation>Von der CD in „%1“ kann kein Audio gelesen werden.</translation>
    </message>
</context>
<context>
    <name>CDesktopOpener</name>
    <message>
        <source>The program that opens it stopped unexpectedly.</source>
        <translation>Das Programm, das sie öffnet, wurde unerwartet beendet.</translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation>Die Datei existiert nicht.</translation>
    </message>
    <message>
        <source>No program is associated with this kind of file.</source>
        <translation>Diesem Dateityp ist kein Programm zugeordnet.</translation>
    </message>
    <message>
        <source>No media file has been chosen.</source>
        <translation>Es wurde keine Mediendatei ausgewählt.</translation>
    </message>
    <message>
        <source>The CD player program %1 was not found.</source>
        <translation>Das CD-Player-Programm %1 wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The file cannot be reached: %1.</source>
        <translation>Die Datei ist nicht erreichbar: %1.</translation>
    </message>
    <message>
        <source>The program %1 could not be started.</source>
        <translation>Das Programm %1 konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>The desktop did not answer in time.</source>
        <translation>Der Desktop hat nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>The CD player ended before it began playing.</source>
        <translation>Der CD-Player wurde beendet, bevor er zu spielen begann.</translation>
    </message>
    <message>
        <source>The CD player did not begin playing in time.</source>
        <translation>Der CD-Player hat nicht rechtzeitig zu spielen begonnen.</translation>
    </message>
    <message>
        <source>The program %1 stopped unexpectedly right after it started (%2).</source>
        <translation>Das Programm %1 wurde gleich nach dem Start unerwartet beendet (%2).</translation>
    </message>
    <message>
        <source>The program %1 failed right after it started (exit status %2).</source>
        <translation>Das Programm %1 ist gleich nach dem Start gescheitert (Exit-Status %2).</translation>
    </message>
</context>
<context>
    <name>CModalFileDialog</name>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existiert bereits.
Möchten Sie die Datei ersetzen?</translation>
    </message>
</context>
<context>
    <name>CSpinButtonCtrl</name>
    <message>
        <source>%1 up</source>
        <translation>%1 erhöhen</translation>
    </message>
    <message>
        <source>%1 down</source>
        <translation>%1 verringern</translation>
    </message>
</context>
<context>
    <name>CTimeText</name>
    <message>
        <source>%1 at %2</source>
        <translation>%1 um %2</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
</context>
<context>
    <name>CWakeApp</name>
    <message>
        <source>not found</source>
        <translation>nicht gefunden</translation>
    </message>
    <message>
        <source>access denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>too large</source>
        <translation>zu groß</translation>
    </message>
    <message>
        <source>not a schedule file, or unreadable</source>
        <translation>keine Zeitplandatei oder nicht lesbar</translation>
    </message>
    <message>
        <source>%1 could not be read (%2). The alarm is armed from the copy kept on %3.</source>
        <translation>%1 konnte nicht gelesen werden (%2). Der Wecker ist aus der am %3 aufbewahrten Kopie gestellt.</translation>
    </message>
    <message>
        <source>%1 could not be read (%2). No alarm is armed.</source>
        <translation>%1 konnte nicht gelesen werden (%2). Es ist kein Wecker gestellt.</translation>
    </message>
    <message>
        <source>Dozemark is running already but did not take this start (%1). End it, then start Dozemark again.</source>
        <translation>Dozemark läuft bereits, hat diesen Start aber nicht angenommen (%1). Beenden Sie es und starten Sie Dozemark erneut.</translation>
    </message>
    <message>
        <source>Dozemark cannot tell whether it runs already: %1</source>
        <translation>Dozemark kann nicht feststellen, ob es bereits läuft: %1</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>ein Ordner</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine normale Datei</translation>
    </message>
    <message>
        <source>a value out of range</source>
        <translation>ein Wert außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>leer</translation>
    </message>
    <message>
        <source>not a schedule file</source>
        <translation>keine Weckplan-Datei</translation>
    </message>
</context>
<context>
    <name>CWakeDlg</name>
    <message>
        <source>Su</source>
        <translation>So</translation>
    </message>
    <message>
        <source>M</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>T</source>
        <translation>Di</translation>
    </message>
    <message>
        <source>W</source>
        <translation>Mi</translation>
    </message>
    <message>
        <source>Th</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>F</source>
        <translation>Fr</translation>
    </message>
    <message>
        <source>S</source>
        <translation>Sa</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Sonntag</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Montag</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Dienstag</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Mittwoch</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Donnerstag</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Freitag</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Samstag</translation>
    </message>
    <message>
        <source>Dozemark Files (*.dzm)|*.dzm|All Files (*.*)|*.*||</source>
        <translation>Dozemark-Dateien (*.dzm)|*.dzm|Alle Dateien (*.*)|*.*||</translation>
    </message>
    <message>
        <source>Skip Today</source>
        <translation>Aussetzen</translation>
    </message>
    <message>
        <source>Update
Time</source>
        <translation>Auf jetzt
stellen</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Stunde</translation>
    </message>
    <message>
        <source>Hour arrows</source>
        <translation>Stundenpfeile</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>Minute arrows</source>
        <translation>Minutenpfeile</translation>
    </message>
    <message>
        <source>AM</source>
        <translation>vorm.</translation>
    </message>
    <message>
        <source>PM</source>
        <translation>nachm.</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Media file</source>
        <translation>Mediendatei</translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>&amp;Wählen</translation>
    </message>
    <message>
        <source>CD</source>
        <translation>CD</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Laufwerk</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>&amp;CD
Refresh</source>
        <translation>&amp;CD neu
einlesen</translation>
    </message>
    <message>
        <source>Beep</source>
        <translation>Piep</translation>
    </message>
    <message>
        <source>Beep frequency</source>
        <translation>Piepfrequenz</translation>
    </message>
    <message>
        <source>&amp;Default</source>
        <translation>Stan&amp;dard</translation>
    </message>
    <message>
        <source>&amp;Save As</source>
        <translation>&amp;Sichern…</translation>
    </message>
    <message>
        <source>&amp;Load</source>
        <translation>&amp;Laden</translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <translation>&amp;Testen</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>Sta&amp;rt</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>B&amp;eenden</translation>
    </message>
    <message>
        <source>Clock</source>
        <translation>Uhr</translation>
    </message>
    <message>
        <source>Drive
Letter</source>
        <translation>Lauf-
werk</translation>
    </message>
    <message>
        <source>Drive Letter</source>
        <translation>Laufwerk</translation>
    </message>
    <message>
        <source>Track
Num</source>
        <translation>Titel-
Nr.</translation>
    </message>
    <message>
        <source>Track Num</source>
        <translation>Titelnummer</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frequenz</translation>
    </message>
    <message>
        <source>Media </source>
        <translation>Medium </translation>
    </message>
    <message>
        <source>Media</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Percent</source>
        <translation>Prozent</translation>
    </message>
    <message>
        <source>Alarm Time</source>
        <translation>Weckzeit</translation>
    </message>
    <message>
        <source>Time left</source>
        <translation>Verbleibende Zeit</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>Can&apos;t Detect Audio CD</source>
        <translation>Audio-CD kann nicht erkannt werden</translation>
    </message>
    <message>
        <source>No Audio CD Detected</source>
        <translation>Keine Audio-CD erkannt</translation>
    </message>
    <message>
        <source>No CD or CDROM detected</source>
        <translation>Keine CD und kein CD-ROM-Laufwerk erkannt</translation>
    </message>
    <message>
        <source>The alarm is set for %1.
Quit Dozemark and cancel it?</source>
        <translation>Der Wecker ist gestellt auf %1.
Dozemark beenden und den Wecker abbrechen?</translation>
    </message>
    <message>
        <source>The media file of %1 holds a line break, which a schedule file cannot keep. Nothing was saved.</source>
        <translation>Die Mediendatei für %1 enthält einen Zeilenumbruch, den eine Weckplandatei nicht speichern kann. Es wurde nichts gespeichert.</translation>
    </message>
    <message>
        <source>The login entry %1 could not be removed.</source>
        <translation>Der Anmeldeeintrag %1 konnte nicht entfernt werden.</translation>
    </message>
    <message>
        <source>it is not a settings file</source>
        <translation>sie ist keine Einstellungsdatei</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>sie ist ein Ordner</translation>
    </message>
    <message>
        <source>access denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>The settings in %1 could not be read (%2). Keep armed is off until they can be.</source>
        <translation>Die Einstellungen in %1 konnten nicht gelesen werden (%2). „Scharf bleiben“ ist aus, bis sie gelesen werden können.</translation>
    </message>
    <message>
        <source>The setting could not be saved in %1 (%2). Keep armed is on until Dozemark ends.</source>
        <translation>Die Einstellung konnte nicht in %1 gespeichert werden (%2). „Scharf bleiben“ ist an, bis Dozemark endet.</translation>
    </message>
    <message>
        <source>The setting could not be saved in %1 (%2). Keep armed is off until Dozemark ends.</source>
        <translation>Die Einstellung konnte nicht in %1 gespeichert werden (%2). „Scharf bleiben“ ist aus, bis Dozemark endet.</translation>
    </message>
    <message>
        <source>The armed week could not be kept for the next start:
%1</source>
        <translation>Die gestellte Woche konnte für den nächsten Start nicht aufbewahrt werden:
%1</translation>
    </message>
    <message>
        <source>%1
%2 was opened.</source>
        <translation>%1
%2 wurde geöffnet.</translation>
    </message>
    <message>
        <source>The sound device does not answer.</source>
        <translation>Das Audiogerät antwortet nicht.</translation>
    </message>
    <message numerus="yes">
        <source>%n day</source>
        <translation>
            <numerusform>%n Tag</numerusform>
            <numerusform>%n Tage</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n Tag</numerusform>
            <numerusform>%n Tage</numerusform>
        </translation>
    </message>
    <message>
        <source>Hour: please enter a whole number from 0 to 23.</source>
        <translation>Stunde: Bitte geben Sie eine ganze Zahl von 0 bis 23 ein.</translation>
    </message>
    <message>
        <source>Hour: please enter a whole number from 1 to 12.</source>
        <translation>Stunde: Bitte geben Sie eine ganze Zahl von 1 bis 12 ein.</translation>
    </message>
    <message>
        <source>Minute: please enter a whole number from 0 to 59.</source>
        <translation>Minute: Bitte geben Sie eine ganze Zahl von 0 bis 59 ein.</translation>
    </message>
    <message>
        <source>The setting could not be saved in %1 (%2).</source>
        <translation>Die Einstellung konnte nicht in %1 gespeichert werden (%2).</translation>
    </message>
    <message>
        <source>Dozemark — ringing</source>
        <translation>Dozemark — klingelt</translation>
    </message>
    <message>
        <source>Snoozed until %1</source>
        <translation>Schlummern bis %1</translation>
    </message>
    <message>
        <source>Dozemark — snoozed until %1</source>
        <translation>Dozemark — schlummert bis %1</translation>
    </message>
    <message>
        <source>Dozemark — alarm %1</source>
        <translation>Dozemark — Wecker %1</translation>
    </message>
    <message>
        <source>Dozemark — no alarm set</source>
        <translation>Dozemark — kein Wecker gestellt</translation>
    </message>
    <message>
        <source>S&amp;nooze</source>
        <translation>S&amp;päter</translation>
    </message>
    <message>
        <source>Alarm ringing</source>
        <translation>Der Wecker klingelt</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Wecker</translation>
    </message>
    <message>
        <source>Missed alarm</source>
        <translation>Verpasster Wecker</translation>
    </message>
    <message>
        <source>Missed alarm: %1</source>
        <translation>Verpasster Wecker: %1</translation>
    </message>
    <message>
        <source>Dozemark — missed alarm %1</source>
        <translation>Dozemark — verpasster Wecker %1</translation>
    </message>
    <message>
        <source>%1, rang %2 min late</source>
        <translation>%1, %2 Min. zu spät geklingelt</translation>
    </message>
    <message>
        <source>Save the week before quitting?</source>
        <translation>Die Woche vor dem Beenden speichern?</translation>
    </message>
</context>
<context>
    <name>CWakeTray</name>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>St&amp;op the alarm</source>
        <translation>Wecker &amp;ausschalten</translation>
    </message>
    <message>
        <source>&amp;Snooze %1 minutes</source>
        <translation>%1 Minuten &amp;schlummern</translation>
    </message>
    <message>
        <source>Arm at &amp;login</source>
        <translation>Bei der &amp;Anmeldung scharf schalten</translation>
    </message>
    <message>
        <source>&amp;Keep armed</source>
        <translation>Scharf &amp;bleiben</translation>
    </message>
    <message>
        <source>&amp;24-hour clock</source>
        <translation>&amp;24-Stunden-Uhr</translation>
    </message>
    <message>
        <source>&amp;Gentle start</source>
        <translation>Sanfter Be&amp;ginn</translation>
    </message>
    <message>
        <source>Ring &amp;for</source>
        <translation>&amp;Klingeln für</translation>
    </message>
    <message>
        <source>Snoo&amp;ze for</source>
        <translation>Schlummern &amp;für</translation>
    </message>
    <message>
        <source>Until stopped</source>
        <translation>Bis zum Ausschalten</translation>
    </message>
    <message numerus="yes">
        <source>%n minute</source>
        <translation>
            <numerusform>%n Minute</numerusform>
            <numerusform>%n Minuten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minutes</source>
        <translation>
            <numerusform>%n Minute</numerusform>
            <numerusform>%n Minuten</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>B&amp;eenden</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Snooze %1 minutes</source>
        <translation>%1 Minuten schlummern</translation>
    </message>
</context>
<context>
    <name>CWinWakeDlg</name>
    <message>
        <source>The window could not be created.</source>
        <translation>Das Fenster konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>no answer within %1 seconds</source>
        <translation>keine Antwort innerhalb von %1 Sekunden</translation>
    </message>
</context>
<context>
    <name>CdPlayerMain</name>
    <message>
        <source>There is no display to show the player on; with --no-dialog it plays without a window.</source>
        <translation>Es gibt keinen Bildschirm, auf dem der Player erscheinen kann; mit --no-dialog spielt er ohne Fenster.</translation>
    </message>
    <message>
        <source>No CD drive was found.</source>
        <translation>Es wurde kein CD-Laufwerk gefunden.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Shows this help.</source>
        <translation>Zeigt diese Hilfe.</translation>
    </message>
    <message>
        <source>Shows the version.</source>
        <translation>Zeigt die Version.</translation>
    </message>
    <message>
        <source>Arms the next alarm at once.</source>
        <translation>Stellt den nächsten Wecker sofort.</translation>
    </message>
    <message>
        <source>Starts hidden in the notification area.</source>
        <translation>Startet verborgen im Benachrichtigungsbereich.</translation>
    </message>
    <message>
        <source>The schedule file to load.</source>
        <translation>Die zu ladende Weckplan-Datei.</translation>
    </message>
    <message>
        <source>Usage: %1 [options] [FILE.dzm]</source>
        <translation>Aufruf: %1 [Optionen] [FILE.dzm]</translation>
    </message>
    <message>
        <source>Dozemark, an alarm clock with one alarm for each weekday.</source>
        <translation>Dozemark, ein Wecker mit einem Weckruf für jeden Wochentag.</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Optionen:</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>Argumente:</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Unbekannte Option „%1“.</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>Unbekannte Optionen: %1.</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>Unerwarteter Wert nach „%1“.</translation>
    </message>
    <message>
        <source>Dozemark %1</source>
        <translation>Dozemark %1</translation>
    </message>
    <message>
        <source>Only one schedule file can be given, not %1.</source>
        <translation>Es kann nur eine Weckplan-Datei angegeben werden, nicht %1.</translation>
    </message>
</context>
<context>
    <name>ScheduleStore</name>
    <message>
        <source>An unknown error occurred while accessing %1.</source>
        <translation>Beim Zugriff auf %1 ist ein unbekannter Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>%1 was not found.</source>
        <translation>%1 wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>%1 contains an invalid path.</source>
        <translation>%1 enthält einen ungültigen Pfad.</translation>
    </message>
    <message>
        <source>%1 could not be opened because there are too many open files.</source>
        <translation>%1 konnte nicht geöffnet werden, weil zu viele Dateien geöffnet sind.</translation>
    </message>
    <message>
        <source>Access to %1 was denied.</source>
        <translation>Der Zugriff auf %1 wurde verweigert.</translation>
    </message>
    <message>
        <source>A hardware I/O error was reported while accessing %1.</source>
        <translation>Beim Zugriff auf %1 wurde ein Hardware-E/A-Fehler gemeldet.</translation>
    </message>
    <message>
        <source>Disk full while accessing %1.</source>
        <translation>Der Datenträger ist beim Zugriff auf %1 voll.</translation>
    </message>
    <message>
        <source>%1 is in use by another program.</source>
        <translation>%1 wird von einem anderen Programm verwendet.</translation>
    </message>
    <message>
        <source>%1 is too large to be a schedule file.</source>
        <translation>%1 ist zu groß für eine Weckplan-Datei.</translation>
    </message>
    <message>
        <source>%1 is empty.</source>
        <translation>%1 ist leer.</translation>
    </message>
    <message>
        <source>%1 is not a schedule file.</source>
        <translation>%1 ist keine Weckplan-Datei.</translation>
    </message>
    <message>
        <source>%1 is a folder.</source>
        <translation>%1 ist ein Ordner.</translation>
    </message>
    <message>
        <source>%1 is not a regular file.</source>
        <translation>%1 ist keine normale Datei.</translation>
    </message>
    <message>
        <source>%1, line %2: %3 is not an hour (0–23).</source>
        <translation>%1, Zeile %2: %3 ist keine Stunde (0–23).</translation>
    </message>
    <message>
        <source>%1, line %2: %3 is not a minute (0–59).</source>
        <translation>%1, Zeile %2: %3 ist keine Minute (0–59).</translation>
    </message>
    <message>
        <source>%1, line %2: %3 is not a second (0–59).</source>
        <translation>%1, Zeile %2: %3 ist keine Sekunde (0–59).</translation>
    </message>
    <message>
        <source>%1, line %2: %3 is not a track number (0 or more, -1 for none).</source>
        <translation>%1, Zeile %2: %3 ist keine Titelnummer (0 oder mehr, -1 für keinen).</translation>
    </message>
    <message>
        <source>%1, line %2: %3 is not a kind of alarm sound (1–3).</source>
        <translation>%1, Zeile %2: %3 ist keine Art von Wecksignal (1–3).</translation>
    </message>
    <message>
        <source>%1, line %2: %3 is not a drive number (0 or more, -1 for none).</source>
        <translation>%1, Zeile %2: %3 ist keine Laufwerksnummer (0 oder mehr, -1 für keines).</translation>
    </message>
    <message>
        <source>%1, line %2: %3 is not a beep frequency (37–15000 Hz).</source>
        <translation>%1, Zeile %2: %3 ist keine Tonfrequenz (37–15000 Hz).</translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <source>&amp;About Dozemark...</source>
        <translation>Über &amp;Dozemark...</translation>
    </message>
    <message>
        <source>Play a CD</source>
        <translation>CD abspielen</translation>
    </message>
    <message>
        <source>Enter the name of the Media File to play</source>
        <translation>Namen der abzuspielenden Mediendatei eingeben</translation>
    </message>
    <message>
        <source>Save a .dzm file</source>
        <translation>Eine .dzm-Datei speichern</translation>
    </message>
    <message>
        <source>Load a .dzm file</source>
        <translation>Eine .dzm-Datei laden</translation>
    </message>
    <message>
        <source>Test Media File and Sound Volume</source>
        <translation>Mediendatei und Lautstärke testen</translation>
    </message>
    <message>
        <source>Click on it I dare you</source>
        <translation>Klick drauf, wenn du dich traust</translation>
    </message>
    <message>
        <source>How much time is left for you to sleep</source>
        <translation>Wie viel Zeit zum Schlafen bleibt</translation>
    </message>
    <message>
        <source>Click here if you just put in a new CD</source>
        <translation>Hier klicken, wenn gerade eine neue CD eingelegt wurde</translation>
    </message>
    <message>
        <source>Select what CD/DVD drive to use</source>
        <translation>Zu verwendendes CD-/DVD-Laufwerk wählen</translation>
    </message>
    <message>
        <source>Play a local file with its associated player (mp3s, videos, playlists...)</source>
        <translation>Eine lokale Datei mit dem zugeordneten Programm abspielen (MP3s, Videos, Wiedergabelisten...)</translation>
    </message>
    <message>
        <source>Beep through the sound card</source>
        <translation>Über die Soundkarte piepen</translation>
    </message>
    <message>
        <source>Be lazy, don&apos;t type.  Just browse</source>
        <translation>Seien Sie faul, tippen Sie nicht.  Einfach durchsuchen</translation>
    </message>
    <message>
        <source>Don&apos;t wake me up on this day</source>
        <translation>An diesem Tag nicht wecken</translation>
    </message>
    <message>
        <source>If you&apos;re still up, this is how much sleep you&apos;ve wasted</source>
        <translation>Wenn Sie noch wach sind: So viel Schlaf haben Sie schon verschenkt</translation>
    </message>
    <message>
        <source>Arm the next alarm and count down to it (press Test first to check the sound)</source>
        <translation>Den nächsten Wecker stellen und bis zu ihm herunterzählen (vorher mit Testen den Klang prüfen)</translation>
    </message>
    <message>
        <source>Disarm the alarm, or stop the beeping while it rings</source>
        <translation>Den Wecker ausschalten oder, während er klingelt, das Piepen beenden</translation>
    </message>
    <message>
        <source>Update all the Alarm Times to the current time and select the correct day</source>
        <translation>Alle Weckzeiten auf die aktuelle Uhrzeit setzen und den richtigen Tag wählen</translation>
    </message>
    <message>
        <source>Beep frequency, 37-15000 Hz</source>
        <translation>Piepfrequenz, 37-15000 Hz</translation>
    </message>
    <message>
        <source>Set Beep Frequency to the Default of 500 Hz</source>
        <translation>Piepfrequenz auf den Standardwert von 500 Hz setzen</translation>
    </message>
</context>
</TS>
