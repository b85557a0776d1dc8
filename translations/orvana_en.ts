<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>CaptureFormat</name>
    <message>
        <source>keine Zeit am Zeilenanfang</source>
        <translation>no time at the start of the line</translation>
    </message>
    <message>
        <source>Zeit zu groß</source>
        <translation>time too large</translation>
    </message>
    <message>
        <source>kein Tabulator nach der Zeit</source>
        <translation>no tab after the time</translation>
    </message>
    <message>
        <source>Steuerzeichen ohne Maskierung</source>
        <translation>control character without escape</translation>
    </message>
    <message>
        <source>ungültige Maskierung nach \</source>
        <translation>invalid escape after \</translation>
    </message>
</context>
<context>
    <name>FileMessages</name>
    <message>
        <source>„%1“</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>Datei nicht gefunden</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>Keine Leserechte</source>
        <translation>No permission to read</translation>
    </message>
    <message>
        <source>Keine Datei</source>
        <translation>Not a file</translation>
    </message>
    <message>
        <source>Datei zu groß</source>
        <translation>File too large</translation>
    </message>
    <message>
        <source>Datei nicht lesbar</source>
        <translation>File not readable</translation>
    </message>
    <message>
        <source>1 Zeile wurde</source>
        <translation>1 line was</translation>
    </message>
    <message>
        <source>%1 Zeilen wurden</source>
        <translation>%1 lines were</translation>
    </message>
    <message>
        <source>eines noch nicht gespeicherten Projekts</source>
        <translation>of a project not saved yet</translation>
    </message>
    <message>
        <source>des Projekts „%1“ (%2)</source>
        <translation>of the project “%1” (%2)</translation>
    </message>
    <message>
        <source>Orvana wurde nicht regulär beendet. Die ungespeicherten Änderungen %1 vom %2 lassen sich wiederherstellen.</source>
        <translation>Orvana did not shut down normally. The unsaved changes %1 from %2 can be restored.</translation>
    </message>
    <message>
        <source>Wiederherstellen</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Verwerfen</source>
        <translation>Discard</translation>
    </message>
</context>
<context>
    <name>TCaptureReader</name>
    <message>
        <source>Mitschnitt „%1“ kann nicht erneut gelesen werden: %2</source>
        <translation>Capture “%1” cannot be read again: %2</translation>
    </message>
    <message>
        <source>Mitschnitt „%1“ kann nicht geöffnet werden: %2</source>
        <translation>Capture “%1” cannot be opened: %2</translation>
    </message>
    <message>
        <source>Mitschnitt „%1“ ist keine gewöhnliche Datei.</source>
        <translation>Capture “%1” is not a regular file.</translation>
    </message>
    <message>
        <source>Mitschnitt „%1“ hat ein unbekanntes Format (erwartet wird die erste Zeile „%2“ oder „%3“).</source>
        <translation>Capture “%1” has an unknown format (the first line must be “%2” or “%3”).</translation>
    </message>
    <message>
        <source>„%1“ ist kein Orvana-Mitschnitt (erwartet wird die erste Zeile „%2“ oder „%3“).</source>
        <translation>“%1” is not an Orvana capture (the first line must be “%2” or “%3”).</translation>
    </message>
    <message>
        <source>Mitschnitt „%1“ ist nicht geöffnet.</source>
        <translation>Capture “%1” is not open.</translation>
    </message>
    <message>
        <source>Mitschnitt „%1“ kann nicht gelesen werden: %2</source>
        <translation>Capture “%1” cannot be read: %2</translation>
    </message>
    <message>
        <source>Zeile zu lang</source>
        <translation>line too long</translation>
    </message>
</context>
<context>
    <name>TChannelTable</name>
    <message>
        <source>Verwendete Eingangskanäle</source>
        <translation>Input channels in use</translation>
    </message>
    <message>
        <source>Verwendete Ausgangskanäle</source>
        <translation>Output channels in use</translation>
    </message>
</context>
<context>
    <name>TChartMenu</name>
    <message>
        <source>Anhalten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom zurücksetzen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Als Bild speichern …</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Daten exportieren …</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In die Zwischenablage kopieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fortsetzen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diagramm als Bild speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PNG-Bild (*.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SVG-Grafik (*.svg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diagrammdaten exportieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV-Datei (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TCommandLine</name>
    <message>
        <source>Orvana – Instrumententafel für Geräte an serieller Schnittstelle, UDP und MQTT.</source>
        <translation>Orvana – instrument panel for devices on a serial port, UDP and MQTT.</translation>
    </message>
    <message>
        <source>Zeigt diese Hilfe und beendet das Programm.</source>
        <translation>Shows this help and exits.</translation>
    </message>
    <message>
        <source>Zeigt die Version und beendet das Programm.</source>
        <translation>Shows the version and exits.</translation>
    </message>
    <message>
        <source>Sprache der Oberfläche für diesen Start: de (Deutsch) oder en (Englisch).</source>
        <translation>Language of the interface for this start: de (German) or en (English).</translation>
    </message>
    <message>
        <source>DATEI</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>Projektdatei (.orvn), die beim Start geöffnet wird.</source>
        <translation>Project file (.orvn) to open at start-up.</translation>
    </message>
    <message>
        <source>[DATEI]</source>
        <translation>[FILE]</translation>
    </message>
    <message>
        <source>Aufruf: orvana [--lang de|en] [DATEI]; orvana --help zeigt mehr.</source>
        <translation>Usage: orvana [--lang de|en] [FILE]; orvana --help tells more.</translation>
    </message>
    <message>
        <source>Unbekannte Sprache „%1“: erlaubt sind de und en.</source>
        <translation>Unknown language &quot;%1&quot;: use de or en.</translation>
    </message>
    <message>
        <source>Nur eine Projektdatei kann geöffnet werden.</source>
        <translation>Only one project file can be opened.</translation>
    </message>
</context>
<context>
    <name>TConsolePage</name>
    <message>
        <source>Wenn aktiviert, zeigt die Konsole alle Werte und Zeichenketten an, die </source>
        <translation>When active, the console shows all values and strings that </translation>
    </message>
    <message>
        <source>über Kanal 0 eingehen. Kanal 0 ist reserviert für die Konsole.
</source>
        <translation>arrive on channel 0. Channel 0 is reserved for the console.
</translation>
    </message>
    <message>
        <source>Zeilenumbrüche werden mit &quot;\n&quot; erzeugt.
</source>
        <translation>Line breaks are made with &quot;\n&quot;.
</translation>
    </message>
    <message>
        <source>Bsp: &quot;#0F12,3;&quot; (=&quot;12,3&quot;) oder &quot;#0SEins\n;&quot; (=&quot;Eins&quot; mit Umbruch)</source>
        <translation>E.g.: &quot;#0F12,3;&quot; (=&quot;12,3&quot;) or &quot;#0SOne\n;&quot; (=&quot;One&quot; with a line break)</translation>
    </message>
</context>
<context>
    <name>TConsoleSheet</name>
    <message>
        <source>Konsole</source>
        <translation>Console</translation>
    </message>
</context>
<context>
    <name>TDurableFile</name>
    <message>
        <source>unbekannter Fehler</source>
        <translation>unknown error</translation>
    </message>
    <message>
        <source>keine gewöhnliche Datei</source>
        <translation>not a regular file</translation>
    </message>
</context>
<context>
    <name>TEditMode</name>
    <message>
        <source>Nach Vorne</source>
        <translation>Bring to Front</translation>
    </message>
    <message>
        <source>Nach Hinten</source>
        <translation>Send to Back</translation>
    </message>
    <message>
        <source>Kopieren</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Einfügen</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Größe ändern</source>
        <translation>Resize</translation>
    </message>
    <message>
        <source>Instrument entfernen</source>
        <translation>Remove instrument</translation>
    </message>
    <message>
        <source>%1 Instrumente entfernen</source>
        <translation>Remove %1 instruments</translation>
    </message>
    <message>
        <source>Instrument verschieben</source>
        <translation>Move instrument</translation>
    </message>
    <message>
        <source>%1 Instrumente verschieben</source>
        <translation>Move %1 instruments</translation>
    </message>
</context>
<context>
    <name>TEditPage</name>
    <message>
        <source>Entfernen</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Rückgängig</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Wiederholen</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Bearbeiten</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>An der ersten freien Stelle einfügen; %1: am Mauszeiger</source>
        <translation>Insert at the first free place; %1: at the mouse pointer</translation>
    </message>
    <message>
        <source>Instrumente Hinzufügen</source>
        <translation>Add Instruments</translation>
    </message>
    <message>
        <source>Kanalliste</source>
        <translation>Channel List</translation>
    </message>
    <message>
        <source>Hintergrund</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>Hilfsmittel</source>
        <translation>Tools</translation>
    </message>
</context>
<context>
    <name>TFileHandling</name>
    <message>
        <source>Orvana Projekt</source>
        <translation>Orvana project</translation>
    </message>
    <message>
        <source>Öffnen</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Speichern unter</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>Keine zuletzt geöffneten Projekte</source>
        <translation>No recently opened projects</translation>
    </message>
    <message>
        <source>%1 gibt es nicht mehr; der Eintrag wurde aus der Liste entfernt.</source>
        <translation>%1 no longer exists; the entry was removed from the list.</translation>
    </message>
    <message>
        <source>Das neue Projekt wurde noch nicht gespeichert.</source>
        <translation>The new project has not been saved yet.</translation>
    </message>
    <message>
        <source>%1 wurde seit dem letzten Speichern geändert.</source>
        <translation>%1 has changed since it was last saved.</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Verwerfen</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1 wurde nicht vollständig gelesen: %2 übersprungen.
Vor dem ersten Speichern in diese Datei wird gefragt.</source>
        <translation>%1 was not read completely: %2 skipped.
You will be asked before the first save into this file.</translation>
    </message>
    <message>
        <source>%1 wurde nicht vollständig gelesen. Überschrieben gehen die übersprungenen Zeilen verloren.</source>
        <translation>%1 was not read completely. Overwriting it loses the skipped lines.</translation>
    </message>
    <message>
        <source>Überschreiben</source>
        <translation>Overwrite</translation>
    </message>
    <message>
        <source>Speichern unter …</source>
        <translation>Save As …</translation>
    </message>
    <message>
        <source>Fehler beim Öffnen der Datei.</source>
        <translation>Error opening the file.</translation>
    </message>
    <message>
        <source>enthält keine Orvana-Anlage.</source>
        <translation>holds no Orvana panel.</translation>
    </message>
    <message>
        <source>Fehler beim Speichern: Datei kann nicht geöffnet werden.</source>
        <translation>Error saving: the file cannot be opened.</translation>
    </message>
    <message>
        <source>Änderungen speichern?</source>
        <translation>Save changes?</translation>
    </message>
    <message>
        <source>Ungespeicherte Änderungen</source>
        <translation>Unsaved changes</translation>
    </message>
</context>
<context>
    <name>TFormAbout</name>
    <message>
        <source>Über Orvana</source>
        <translation>About Orvana</translation>
    </message>
    <message>
        <source>Sprache</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Systemsprache</source>
        <translation>System language</translation>
    </message>
    <message>
        <source>Wirksam beim nächsten Start.</source>
        <translation>Takes effect at the next start.</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Verwendete Bibliotheken:
Qt %1 (Qt Core, Qt Gui, Qt Widgets, Qt Network, Qt Serial Port) – © The Qt Company Ltd. und weitere Mitwirkende, verwendet unter der GNU Lesser General Public License, Version 3.
libmosquitto – © Roger A. Light und weitere Mitwirkende, Eclipse Public License 2.0 oder Eclipse Distribution License 1.0.
QtKeychain – © Frank Osterfeld und weitere Mitwirkende, BSD-Lizenz (3 Klauseln).
C++-Standardbibliothek von GCC (libstdc++) – GPLv3 mit GCC Runtime Library Exception.</source>
        <translation>Libraries used:
Qt %1 (Qt Core, Qt Gui, Qt Widgets, Qt Network, Qt Serial Port) – © The Qt Company Ltd. and other contributors, used under the GNU Lesser General Public License, version 3.
libmosquitto – © Roger A. Light and other contributors, Eclipse Public License 2.0 or Eclipse Distribution License 1.0.
QtKeychain – © Frank Osterfeld and other contributors, BSD licence (3 clauses).
GCC&apos;s C++ standard library (libstdc++) – GPLv3 with the GCC Runtime Library Exception.</translation>
    </message>
    <message>
        <source>Instrumententafel für Geräte an serieller Schnittstelle, UDP und MQTT – Version %1</source>
        <translation>Instrument panel for devices on a serial port, UDP and MQTT – version %1</translation>
    </message>
</context>
<context>
    <name>THelpWindow</name>
    <message>
        <source>Orvana – Handbuch</source>
        <translation>Orvana – Manual</translation>
    </message>
    <message>
        <source>Inhalt</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Suchen:</source>
        <translation>Find:</translation>
    </message>
    <message>
        <source>Nicht gefunden</source>
        <translation>Not found</translation>
    </message>
</context>
<context>
    <name>TInterfacePage</name>
    <message>
        <source>Entfernen</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Bearbeiten</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Schnittstelle Hinzufügen</source>
        <translation>Add Port</translation>
    </message>
    <message>
        <source>Beim Verbinden werden alle Schnittstellen geöffnet. Lässt sich eine serielle oder UDP-Schnittstelle nicht öffnen, wird keine der Verbindungen aufgebaut. Eine MQTT-Verbindung wartet auf ihren Broker, die übrigen arbeiten derweil.</source>
        <translation>Connecting opens all ports. If a serial or UDP port cannot be opened, none of the connections is made. An MQTT connection waits for its broker while the others work.</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Rückgängig und Wiederholen erst nach dem Trennen.</source>
        <translation>Undo and redo only after disconnecting.</translation>
    </message>
    <message>
        <source>Ausführen</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>Bearbeiten</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Konsole</source>
        <translation>Console</translation>
    </message>
    <message>
        <source>Terminal</source>
        <translation>Terminal</translation>
    </message>
    <message>
        <source>Schnittstelle</source>
        <translation>Ports</translation>
    </message>
    <message>
        <source>Instrument hinzufügen</source>
        <translation>Add instrument</translation>
    </message>
</context>
<context>
    <name>TModePage</name>
    <message>
        <source>Verbinden</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>Trennen</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>Schnittstelle</source>
        <translation>Connection</translation>
    </message>
    <message>
        <source>Hilfe</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>TPanelUndo</name>
    <message>
        <source>Eigenschaft ändern</source>
        <translation>Change property</translation>
    </message>
    <message>
        <source>Hintergrund ändern</source>
        <translation>Change background</translation>
    </message>
    <message>
        <source>Blatt hinzufügen</source>
        <translation>Add sheet</translation>
    </message>
    <message>
        <source>Blatt löschen</source>
        <translation>Delete sheet</translation>
    </message>
    <message>
        <source>Blatt verschieben</source>
        <translation>Move sheet</translation>
    </message>
    <message>
        <source>Blatt umbenennen</source>
        <translation>Rename sheet</translation>
    </message>
</context>
<context>
    <name>TRecentPanel</name>
    <message>
        <source>Zuletzt geöffnet</source>
        <translation>Recently opened</translation>
    </message>
</context>
<context>
    <name>TRecoveryWriter</name>
    <message>
        <source>gesperrt</source>
        <translation>locked</translation>
    </message>
</context>
<context>
    <name>TRunPage</name>
    <message>
        <source>Werte löschen</source>
        <translation>Clear Values</translation>
    </message>
    <message>
        <source>Anzeigetakt</source>
        <translation>Display cycle</translation>
    </message>
    <message>
        <source>Instrumente</source>
        <translation>Instruments</translation>
    </message>
    <message>
        <source>Eingang</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>Ausgang</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Manuelle Befehle</source>
        <translation>Manual Commands</translation>
    </message>
    <message>
        <source>Kompilierstatus</source>
        <translation>Compile state</translation>
    </message>
    <message>
        <source>Anzeige</source>
        <translation>Display</translation>
    </message>
</context>
<context>
    <name>TRunSheet</name>
    <message>
        <source>Blatthintergrund</source>
        <translation>Sheet background</translation>
    </message>
    <message>
        <source>Ausführen</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>Bearbeiten</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Bildmodus</source>
        <translation>Picture mode</translation>
    </message>
    <message>
        <source>Strecken</source>
        <translation>Stretch</translation>
    </message>
    <message>
        <source>Feste Breite</source>
        <translation>Fixed width</translation>
    </message>
    <message>
        <source>Feste Höhe</source>
        <translation>Fixed height</translation>
    </message>
    <message>
        <source>Originalgröße</source>
        <translation>Original size</translation>
    </message>
    <message>
        <source>Abmaße</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Breite</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Höhe</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Bilddatei</source>
        <translation>Picture file</translation>
    </message>
    <message>
        <source>Hintergrundfarben und Hintergrundbild.<byte value="xd"/>Die Einstellungen beziehen sich nur auf das aktuelle Blatt. Weitere Blätter werden getrennt eingestellt.</source>
        <translation>Background colours and background picture.<byte value="xd"/>The settings apply to the current sheet only. Other sheets are set separately.</translation>
    </message>
</context>
<context>
    <name>TStatusDisplay</name>
    <message>
        <source>Getrennt</source>
        <translation>Disconnected</translation>
    </message>
    <message>
        <source>Verbunden</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>Verbunden (!)</source>
        <translation>Connected (!)</translation>
    </message>
    <message>
        <source>Verbinden...</source>
        <translation>Connecting...</translation>
    </message>
</context>
<context>
    <name>TTabLeiste</name>
    <message>
        <source>Blatt %1</source>
        <translation>Sheet %1</translation>
    </message>
    <message>
        <source>Neues Blatt</source>
        <translation>New Sheet</translation>
    </message>
    <message>
        <source>Blatt Löschen</source>
        <translation>Delete Sheet</translation>
    </message>
    <message>
        <source>Nach Links</source>
        <translation>Move Left</translation>
    </message>
    <message>
        <source>Nach Rechts</source>
        <translation>Move Right</translation>
    </message>
    <message>
        <source>Umbenennen</source>
        <translation>Rename</translation>
    </message>
</context>
<context>
    <name>TTerminalPage</name>
    <message>
        <source>Wenn aktiviert, zeigt das Terminal alle eingehenden Zeichen jener </source>
        <translation>When active, the terminal shows every incoming character of the </translation>
    </message>
    <message>
        <source>Schnittstelle an, welche in der Schnittstellenliste an erster Stelle steht.
</source>
        <translation>port that comes first in the port list.
</translation>
    </message>
    <message>
        <source>Gültige Befehle werden im rechten Fenster aufgelistet.
</source>
        <translation>Valid commands are listed in the right-hand window.
</translation>
    </message>
    <message>
        <source>Das &apos;x&apos; zeigt an, dass der Befehl an ein Instrument weitergeleitet wurde.</source>
        <translation>The &apos;x&apos; shows that the command was passed on to an instrument.</translation>
    </message>
</context>
<context>
    <name>TTerminalSheet</name>
    <message>
        <source>Gefilterte Befehle</source>
        <translation>Filtered commands</translation>
    </message>
    <message>
        <source>verarbeitet</source>
        <translation>processed</translation>
    </message>
    <message>
        <source>Wiederverbindungen: %1</source>
        <translation>Reconnections: %1</translation>
    </message>
    <message>
        <source>Verworfene UDP-Datagramme fremder Absender: %1</source>
        <translation>UDP datagrams from other senders dropped: %1</translation>
    </message>
    <message>
        <source>Nicht gesendete Befehle: %1</source>
        <translation>Commands not sent: %1</translation>
    </message>
</context>
<context>
    <name>TToolRow</name>
    <message>
        <source>Neues Projekt</source>
        <translation>New project</translation>
    </message>
    <message>
        <source>Projekt öffnen</source>
        <translation>Open project</translation>
    </message>
    <message>
        <source>Projekt speichern unter</source>
        <translation>Save project as</translation>
    </message>
    <message>
        <source>Projekt speichern</source>
        <translation>Save project</translation>
    </message>
    <message>
        <source>Über Orvana</source>
        <translation>About Orvana</translation>
    </message>
    <message>
        <source>Strg</source>
        <translation>Ctrl</translation>
    </message>
    <message>
        <source>Umschalt</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>Entf</source>
        <translation>Del</translation>
    </message>
</context>
<context>
    <name>TUndoControl</name>
    <message>
        <source>Rückgängig</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Wiederholen</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Rückgängig: </source>
        <translation>Undo: </translation>
    </message>
    <message>
        <source>Wiederholen: </source>
        <translation>Redo: </translation>
    </message>
</context>
<context>
    <name>TViewPage</name>
    <message>
        <source>Konsole aktiv</source>
        <translation>Console active</translation>
    </message>
    <message>
        <source>Terminal aktiv</source>
        <translation>Terminal active</translation>
    </message>
    <message>
        <source>Anzeige Löschen</source>
        <translation>Clear Display</translation>
    </message>
    <message>
        <source>Aktion</source>
        <translation>Action</translation>
    </message>
</context>
<context>
    <name>TWriteConsent</name>
    <message>
        <source>%1 schreibt nicht: %2 %3</source>
        <translation>%1 does not write: %2 %3</translation>
    </message>
    <message>
        <source>ist versteckt.</source>
        <translation>is hidden.</translation>
    </message>
    <message>
        <source>ist nicht zugelassen.</source>
        <translation>is not allowed.</translation>
    </message>
    <message>
        <source>des Arbeitsordners</source>
        <translation>the working folder</translation>
    </message>
    <message>
        <source>des Projektordners</source>
        <translation>the project folder</translation>
    </message>
    <message>
        <source>nicht gespeichert (Arbeitsordner %1)</source>
        <translation>not saved (working folder %1)</translation>
    </message>
    <message>
        <source>Die Antwort gilt für diese Verbindung.</source>
        <translation>The answer applies to this connection.</translation>
    </message>
    <message>
        <source>Die Antwort gilt für dieses Projekt und diese Datei auf diesem Rechner.</source>
        <translation>The answer applies to this project and this file on this computer.</translation>
    </message>
    <message>
        <source>%1 will in eine Datei außerhalb %2 schreiben.

Datei: %3
Projekt: %4

Nur zulassen, wenn Sie dem Projekt vertrauen. %5</source>
        <translation>%1 wants to write to a file outside %2.

File: %3
Project: %4

Allow only if you trust the project. %5</translation>
    </message>
    <message>
        <source>Zulassen</source>
        <translation>Allow</translation>
    </message>
    <message>
        <source>Nicht schreiben</source>
        <translation>Do not write</translation>
    </message>
    <message>
        <source>Schreiben außerhalb des Projektordners</source>
        <translation>Writing outside the project folder</translation>
    </message>
</context>
<context>
    <name>WritePolicy</name>
    <message>
        <source>kein freier Name für die Sicherung</source>
        <translation>no free name for the backup</translation>
    </message>
</context>
</TS>
