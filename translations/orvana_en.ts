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
    <name>MqttPolicy</name>
    <message>
        <source>Die MQTT-Einstellungen von „%1“ sind ungültig (Broker, Port 1 bis 65535, Client-ID, Themen oder CA-Datei, die eine lesbare gewöhnliche Datei sein muss).</source>
        <translation>The MQTT settings of “%1” are invalid (broker, port 1 to 65535, client ID, topics, or CA file, which must be a readable regular file).</translation>
    </message>
    <message>
        <source>Der Broker „%1“ ist unbekannt: der Rechnername lässt sich nicht auflösen. Stimmt der Name?</source>
        <translation>The broker “%1” is unknown: the host name cannot be resolved. Is the name correct?</translation>
    </message>
    <message>
        <source>Der Broker „%1“ ist nicht erreichbar. Läuft der Broker, und stimmen Adresse und Port?</source>
        <translation>The broker “%1” cannot be reached. Is the broker running, and are address and port correct?</translation>
    </message>
    <message>
        <source>Der Broker „%1“ hat die Verbindung abgelehnt.</source>
        <translation>The broker “%1” refused the connection.</translation>
    </message>
    <message>
        <source>Der Broker „%1“ hat die Anmeldung abgelehnt: Benutzername oder Passwort sind falsch, oder der Benutzer darf sich nicht anmelden.</source>
        <translation>The broker “%1” rejected the login: the user name or password is wrong, or the user may not log in.</translation>
    </message>
    <message>
        <source>Die verschlüsselte Verbindung (TLS) zum Broker „%1“ ist gescheitert. Spricht der Broker auf diesem Port TLS, und passt die CA-Datei zu seinem Zertifikat?</source>
        <translation>The encrypted connection (TLS) to the broker “%1” failed. Does the broker speak TLS on this port, and does the CA file match its certificate?</translation>
    </message>
    <message>
        <source>Die Verbindung zum Broker „%1“ ist abgebrochen.</source>
        <translation>The connection to the broker “%1” was lost.</translation>
    </message>
    <message>
        <source>die CA-Datei ist keine lesbare gewöhnliche Datei</source>
        <translation>the CA file is not a readable regular file</translation>
    </message>
    <message>
        <source>keine Antwort des Namensdienstes</source>
        <translation>no answer from the name service</translation>
    </message>
    <message>
        <source>keine Antwort</source>
        <translation>no answer</translation>
    </message>
</context>
<context>
    <name>PortPolicy</name>
    <message>
        <source>Die Schnittstelle „%1“ gibt es nicht (kein solches Gerät). Ist das Gerät angeschlossen und der Name richtig?</source>
        <translation>The port “%1” does not exist (no such device). Is the device plugged in and the name correct?</translation>
    </message>
    <message>
        <source>Keine Berechtigung für „%1“.</source>
        <translation>No permission for “%1”.</translation>
    </message>
    <message>
        <source>Keine Berechtigung für „%1“. Das Gerät gehört der Gruppe „%2“; nehmen Sie Ihr Benutzerkonto in diese Gruppe auf (sudo usermod -aG %2 $USER) und melden Sie sich neu an.</source>
        <translation>No permission for “%1”. The device belongs to the group “%2”; add your user account to this group (sudo usermod -aG %2 $USER) and log in again.</translation>
    </message>
    <message>
        <source>Die Schnittstelle „%1“ ist belegt: ein anderes Programm benutzt sie. Schließen Sie es und verbinden Sie erneut.</source>
        <translation>The port “%1” is busy: another program is using it. Close that program and connect again.</translation>
    </message>
    <message>
        <source>Die Adresse „%1“ ist belegt: ein anderes Programm benutzt diesen UDP-Port. Wählen Sie einen anderen Port oder schließen Sie das Programm.</source>
        <translation>The address “%1” is in use: another program is using this UDP port. Choose another port or close that program.</translation>
    </message>
    <message>
        <source>Die Adresse „%1“ gehört nicht zu diesem Rechner. Tragen Sie eine eigene Adresse ein.</source>
        <translation>The address “%1” does not belong to this computer. Enter one of its own addresses.</translation>
    </message>
    <message>
        <source>Die Einstellungen von „%1“ sind ungültig (Baudrate, Datenbit, Parität oder Stoppbit).</source>
        <translation>The settings of “%1” are invalid (baud rate, data bits, parity or stop bits).</translation>
    </message>
    <message>
        <source>Die Adresse „%1“ ist keine gültige IP-Adresse.</source>
        <translation>The address “%1” is not a valid IP address.</translation>
    </message>
    <message>
        <source>Die Portnummer von „%1“ ist ungültig (erlaubt sind 1 bis 65535).</source>
        <translation>The port number of “%1” is invalid (1 to 65535 allowed).</translation>
    </message>
    <message>
        <source>Die Schnittstelle „%1“ kann nicht geöffnet werden (Fehler %2).</source>
        <translation>The port “%1” cannot be opened (error %2).</translation>
    </message>
    <message>
        <source>Verbindung unterbrochen</source>
        <translation>connection lost</translation>
    </message>
    <message>
        <source>Gerät nicht vorhanden</source>
        <translation>device not present</translation>
    </message>
    <message>
        <source>keine Berechtigung</source>
        <translation>no permission</translation>
    </message>
    <message>
        <source>Gerät belegt</source>
        <translation>device busy</translation>
    </message>
    <message>
        <source>Adresse nicht vorhanden</source>
        <translation>address not available</translation>
    </message>
    <message>
        <source>Netz nicht erreichbar</source>
        <translation>network unreachable</translation>
    </message>
    <message>
        <source>Fehler %1</source>
        <translation>error %1</translation>
    </message>
    <message>
        <source>Warte auf Gerät „%1“ (%2)</source>
        <translation>Waiting for device “%1” (%2)</translation>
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
    <name>TChartHover</name>
    <message>
        <source>Zeit: %1 s</source>
        <translation>Time: %1 s</translation>
    </message>
</context>
<context>
    <name>TChartMenu</name>
    <message>
        <source>Anhalten</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Zoom zurücksetzen</source>
        <translation>Reset zoom</translation>
    </message>
    <message>
        <source>Als Bild speichern …</source>
        <translation>Save as image …</translation>
    </message>
    <message>
        <source>Daten exportieren …</source>
        <translation>Export data …</translation>
    </message>
    <message>
        <source>In die Zwischenablage kopieren</source>
        <translation>Copy to clipboard</translation>
    </message>
    <message>
        <source>Fortsetzen</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>Diagramm als Bild speichern</source>
        <translation>Save chart as image</translation>
    </message>
    <message>
        <source>PNG-Bild (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>SVG-Grafik (*.svg)</source>
        <translation>SVG graphic (*.svg)</translation>
    </message>
    <message>
        <source>Diagrammdaten exportieren</source>
        <translation>Export chart data</translation>
    </message>
    <message>
        <source>CSV-Datei (*.csv)</source>
        <translation>CSV file (*.csv)</translation>
    </message>
    <message>
        <source>Die Datei kann nicht angelegt werden (nur gewöhnliche Dateien werden geschrieben).</source>
        <translation>The file cannot be created (only regular files are written).</translation>
    </message>
    <message>
        <source>Die Datei konnte nicht vollständig geschrieben werden.</source>
        <translation>The file could not be written completely.</translation>
    </message>
    <message>
        <source>Diagramm</source>
        <translation>Chart</translation>
    </message>
</context>
<context>
    <name>TComPage</name>
    <message>
        <source>Keine</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Gerade</source>
        <translation>Even</translation>
    </message>
    <message>
        <source>Ungerade</source>
        <translation>Odd</translation>
    </message>
    <message>
        <source>Markierung</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>Leerzeichen</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Serielle Schnittstelle</source>
        <translation>Serial port</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Baudrate</source>
        <translation>Baud rate</translation>
    </message>
    <message>
        <source>Datenbit</source>
        <translation>Data bits</translation>
    </message>
    <message>
        <source>Parität</source>
        <translation>Parity</translation>
    </message>
    <message>
        <source>Stoppbit</source>
        <translation>Stop bits</translation>
    </message>
    <message>
        <source>Verfügbare Schnittstellen</source>
        <translation>Available ports</translation>
    </message>
    <message>
        <source>Aktualisieren</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Keine Schnittstellen verfügbar</source>
        <translation>No ports available</translation>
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
    <name>TEEEintrag</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Zeigen</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>Einheit</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>X =</source>
        <translation>X =</translation>
    </message>
    <message>
        <source>Y =</source>
        <translation>Y =</translation>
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
        <source>Hintergrundfarbe</source>
        <translation>Background colour</translation>
    </message>
    <message>
        <source>Rahmenfarbe</source>
        <translation>Frame colour</translation>
    </message>
    <message>
        <source>Rahmenbreite</source>
        <translation>Frame width</translation>
    </message>
    <message>
        <source>Analoganzeige horizontal</source>
        <translation>Horizontal analogue gauge</translation>
    </message>
    <message>
        <source>Skalenbeschriftung</source>
        <translation>Scale labels</translation>
    </message>
    <message>
        <source>Nachkommastellen</source>
        <translation>Decimals</translation>
    </message>
    <message>
        <source>Skalenbereich</source>
        <translation>Scale range</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Max</translation>
    </message>
    <message>
        <source>Teilung</source>
        <translation>Divisions</translation>
    </message>
    <message>
        <source>Feinteilung</source>
        <translation>Subdivisions</translation>
    </message>
    <message>
        <source>Skalenstärke</source>
        <translation>Scale thickness</translation>
    </message>
    <message>
        <source>Fein</source>
        <translation>Fine</translation>
    </message>
    <message>
        <source>Zeigerfarbe</source>
        <translation>Needle colour</translation>
    </message>
    <message>
        <source>Skalenfarbe</source>
        <translation>Scale colour</translation>
    </message>
    <message>
        <source>Skalenhintergrund</source>
        <translation>Scale background</translation>
    </message>
    <message>
        <source>Taster</source>
        <translation>Push button</translation>
    </message>
    <message>
        <source>Ein-Aus-Signal</source>
        <translation>On-off signal</translation>
    </message>
    <message>
        <source>Aktiv</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Schriftart</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Abtastperiode/Sek</source>
        <translation>Sample period/s</translation>
    </message>
    <message>
        <source>Zeitskala X</source>
        <translation>Time scale X</translation>
    </message>
    <message>
        <source>Werteskala Y</source>
        <translation>Value scale Y</translation>
    </message>
    <message>
        <source>Skalenteilung</source>
        <translation>Scale divisions</translation>
    </message>
    <message>
        <source>Zeit X</source>
        <translation>Time X</translation>
    </message>
    <message>
        <source>Wert Y</source>
        <translation>Value Y</translation>
    </message>
    <message>
        <source>Kurvenhintergrund</source>
        <translation>Plot background</translation>
    </message>
    <message>
        <source>Dateirekorder</source>
        <translation>File recorder</translation>
    </message>
    <message>
        <source>Dateiname</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>Nummerierung</source>
        <translation>Numbering</translation>
    </message>
    <message>
        <source>Aufzeichnen</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>Zeitstempel</source>
        <translation>Time stamp</translation>
    </message>
    <message>
        <source>Dateiformat</source>
        <translation>File format</translation>
    </message>
    <message>
        <source>csv-kompatibel</source>
        <translation>CSV compatible</translation>
    </message>
    <message>
        <source>Mehrfach-Zeitdiagramm</source>
        <translation>Multi time chart</translation>
    </message>
    <message>
        <source>Eingang Kanal %1</source>
        <translation>Input channel %1</translation>
    </message>
    <message>
        <source>Farbe Messkurve %1</source>
        <translation>Curve colour %1</translation>
    </message>
    <message>
        <source>Numerische Digitalanzeige</source>
        <translation>Numeric display</translation>
    </message>
    <message>
        <source>Feste Kommastellen</source>
        <translation>Fixed decimals</translation>
    </message>
    <message>
        <source>Bildanzeige</source>
        <translation>Picture display</translation>
    </message>
    <message>
        <source>Bildmodus</source>
        <translation>Picture mode</translation>
    </message>
    <message>
        <source>Einpassen</source>
        <translation>Fit</translation>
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
        <source>Anzahl Bilder</source>
        <translation>Number of pictures</translation>
    </message>
    <message>
        <source>Bilddatei (=%1)</source>
        <translation>Picture file (=%1)</translation>
    </message>
    <message>
        <source>Anfangswert</source>
        <translation>Initial value</translation>
    </message>
    <message>
        <source>Fernanzeige</source>
        <translation>Remote label</translation>
    </message>
    <message>
        <source>Zeichenausgabe</source>
        <translation>Text output</translation>
    </message>
    <message>
        <source>Farbe Schriftfeld</source>
        <translation>Text field colour</translation>
    </message>
    <message>
        <source>Schalterleiste</source>
        <translation>Switch bar</translation>
    </message>
    <message>
        <source>Ausrichtung</source>
        <translation>Orientation</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Vertikal</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Modus</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>XOR - Radioleiste</source>
        <translation>XOR - radio bar</translation>
    </message>
    <message>
        <source>DIP-Schalter</source>
        <translation>DIP switch</translation>
    </message>
    <message>
        <source>Schaltflächen</source>
        <translation>Buttons</translation>
    </message>
    <message>
        <source>Beschriftung (=%1)</source>
        <translation>Caption (=%1)</translation>
    </message>
    <message>
        <source>Zeitdiagramm</source>
        <translation>Time chart</translation>
    </message>
    <message>
        <source>Farbe Messkurve</source>
        <translation>Curve colour</translation>
    </message>
    <message>
        <source>LED-Anzeige</source>
        <translation>LED display</translation>
    </message>
    <message>
        <source>Anzahl Farben</source>
        <translation>Number of colours</translation>
    </message>
    <message>
        <source>Nachtfarbe (=0)</source>
        <translation>Off colour (=0)</translation>
    </message>
    <message>
        <source>Leuchtfarbe (=%1)</source>
        <translation>Light colour (=%1)</translation>
    </message>
    <message>
        <source>Einzelne LED. Die Anzahl der Leuchtfarben kann bis maximal 10 Farben eingestellt werden. Jeder Farbe ist ein Index zugeordnet (0;1;2;3...) über welchen sie über den Eingang angewählt werden kann. Ein Eingangswert von 0 zeigt die Nachtfarbe, ein Wert von 1 die Leuchtfarbe 1 usw.. Zwischenwerte werden aufgerundet. Die Anzeige wird direkt übernommen und sollte daher nicht übertrieben oft aktualisiert werden.</source>
        <translation>A single LED. Up to 10 light colours can be set. Each colour has an index (0;1;2;3...) by which the input selects it. An input value of 0 shows the off colour, a value of 1 light colour 1, and so on. Values in between are rounded up. The display changes at once, so it should not be updated excessively often.</translation>
    </message>
    <message>
        <source>Signalausgang</source>
        <translation>Signal output</translation>
    </message>
    <message>
        <source>Zeichenfeld</source>
        <translation>Text field</translation>
    </message>
    <message>
        <source>Bilddatei auswählen</source>
        <translation>Choose picture file</translation>
    </message>
    <message>
        <source>Bildformate (*.png *.bmp *.jpg *.jpeg)</source>
        <translation>Picture formats (*.png *.bmp *.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>Signaleingang</source>
        <translation>Signal input</translation>
    </message>
    <message>
        <source>Eingang</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>Zeigt Zahlenwert, der sich aus der in Eingang definierten Berechnungsvorschrift bestimmt, auf einer Analogskala an. Eingangswerte müssen als Zahlenwert (&quot;F&quot;) formatiert sein 
Bsp: Eingang &quot;#5&quot; führt mit Befehl &quot;#5F12;&quot; zur Darstellung des Wertes &quot;12&quot; auf der Skala.</source>
        <translation>Shows the number computed by the formula in Input on an analogue scale. Input values must be numbers (&quot;F&quot;).
Example: Input &quot;#5&quot; with the frame &quot;#5F12;&quot; shows the value &quot;12&quot; on the scale.</translation>
    </message>
    <message>
        <source>Sendet beim Drücken des Tasters den Wert 1 als Zahlenwert (&quot;F&quot;). Im Modus &quot;Ein-Aus-Signal&quot; wird beim Durchdrücken des Tasters der Wert 1 und beim Loslassen der Wert 0 gesendet.
Bsp: Mit Ausgang &quot;#5&quot; erzeugt ein Drücken den Befehl &quot;#5F1;&quot;</source>
        <translation>Sends the value 1 as a number (&quot;F&quot;) when the button is pressed. In the mode &quot;On-off signal&quot; pressing the button sends 1 and releasing it sends 0.
Example: With output &quot;#5&quot; a press sends the frame &quot;#5F1;&quot;</translation>
    </message>
    <message>
        <source>Schreibt eingehende numerische Werte in Datei. Optional können die Werte durchnummeriert werden und/oder mit einem Zeitstempel (in Sekunden) versehen werden. Nach dem Öffnen des Projekts und nach &quot;Werte zurücksetzen&quot; wird die Datei überschrieben. Ansonsten werden bei mehrmaligem Verbinden die Werte jeweils angehängt.
Die Option &quot;csv-kompatibel&quot; ermöglicht eine Spaltentrennung beim Öffnen der Datei mit Tabellenkalkulationen.</source>
        <translation>Writes incoming numeric values to a file. Optionally the values can be numbered and/or given a time stamp (in seconds). After the project is opened and after &quot;Reset values&quot; the file is overwritten; otherwise each new connection appends its values.
The option &quot;CSV compatible&quot; lets spreadsheets split the file into columns when they open it.</translation>
    </message>
    <message>
        <source>Aufzeichnung in gleicher Weise wie Zeitdiagramm, jedoch mit vier Kurven, die sich aus der jeweiligen Formel bestimmen. Die Aufzeichnung erfolgt in Intervallen definiert in &quot;Abtastperiode&quot; (in Sekunden).
Bsp: Eingang &quot;#5&quot; führt mit Befehl &quot;#5F12,3;&quot; zur Aufzeichnung von &quot;12,3&quot;</source>
        <translation>Records like the time chart, but with four curves, each computed by its own formula. Values are recorded at the interval set in &quot;Sample period&quot; (in seconds).
Example: Input &quot;#5&quot; with the frame &quot;#5F12,3;&quot; records &quot;12,3&quot;</translation>
    </message>
    <message>
        <source>Zeigt Zahlenwert numerisch an, der sich aus der in Eingang definierten Berechnungsvorschrift bestimmt. Eingangswerte müssen als Zahlenwert (&quot;F&quot;) formatiert sein 
Bsp: Eingang &quot;#5+1&quot; führt mit Befehl &quot;#5F12,3;&quot; zur Anzeige &quot;13,3&quot;</source>
        <translation>Shows the number computed by the formula in Input as digits. Input values must be numbers (&quot;F&quot;).
Example: Input &quot;#5+1&quot; with the frame &quot;#5F12,3;&quot; shows &quot;13,3&quot;</translation>
    </message>
    <message>
        <source>Bildanzeige für die Formate PNG, BMP und JPG. Es können bis zu 10 Bilder hinterlegt werden. Jedem Bild ist ein Index zugeordnet über welchen es über den Eingang angewählt werden kann. Ein Eingangswert von 0 blendet das Instrument aus, ein Wert von 1 zeigt Bild 1 usw.. Zwischenwerte werden aufgerundet.
Das Instrument ist genauso zur statischen Anzeige eines Bildes geeignet. Der Eingang bleibt in diesem Fall frei.</source>
        <translation>Shows pictures in the formats PNG, BMP and JPG. Up to 10 pictures can be set. Each picture has an index by which the input selects it. An input value of 0 hides the instrument, a value of 1 shows picture 1, and so on. Values in between are rounded up.
The instrument also suits a static picture; the input then stays empty.</translation>
    </message>
    <message>
        <source>Zeigt Zeichenfolge (&quot;S&quot;) an, die über den in Signaleingang definierten Kanal eingeht.
Bsp: Mit Eingang &quot;#5&quot; erscheint die Anzeige &quot;Eins&quot; beim Befehl &quot;#5SEins;&quot;</source>
        <translation>Shows the text (&quot;S&quot;) that arrives on the channel set in the signal input.
Example: With input &quot;#5&quot; the frame &quot;#5SEins;&quot; shows &quot;Eins&quot;</translation>
    </message>
    <message>
        <source>Sendet beliebige im Textfeld eingegebene Zeichenfolge an den in Signalausgang angegebenen Kanal.
Bsp: Zeichenfolge &quot;Test12&quot; und Ausgang &quot;#5&quot; resultiert in Ausgabe &quot;#5STest12;&quot;</source>
        <translation>Sends any text typed into the text field to the channel set in the signal output.
Example: The text &quot;Test12&quot; and output &quot;#5&quot; send &quot;#5STest12;&quot;</translation>
    </message>
    <message>
        <source>Schalterleiste mit 1 bis 10 Schaltelementen. Es sind drei unterschiedliche Modi möglich:
1. Im XOR-Modus ist immer nur ein Schalter gedrückt, wird ein anderer Schalter gedrückt, löst sich automatisch der zuvor gedrückte. In diesem Modus wird der Index (0..9) als Wert an die Schnittstelle geschickt. Zum Beispiel mit #5 als Ausgang ergibt sich der Befehl #5F2; wenn der dritte Schalter von links (bzw. oben) gedrückt wurde.
2. Im Modus &quot;Schaltleiste&quot; können auch mehrere Schalter gleichzeitig gedrückt sein. Beim Drücken wird die Schalternummer gefolgt vom Zustand (0 oder 1) gesendet. Bei Drücken des dritten Schalters ergibt sich #5F20;, wenn er zuvor schon gedrückt war, ansonsten #5F21; (ist nun gedrückt).
3. Beim Modus DIP-Schalter können ebenfalls mehrere Schalter gleichzeitig gedrückt sein. Der Schalterindex wird binär interpretiert (2 hoch Index) und bei Druck einer Taste gesendet. Bei gedrückten Tasten 0 und 2 ergibt sich der Wert 5 (=1+4) für den Ausgang (z.B. #5F5;).</source>
        <translation>Switch bar with 1 to 10 switches. Three modes are possible:
1. In XOR mode exactly one switch is down; pressing another switch releases the one pressed before. In this mode the index (0..9) is sent to the port as the value. For example, with #5 as output, pressing the third switch from the left (or top) sends #5F2;.
2. In the mode &quot;Switch bar&quot; several switches can be down at once. A press sends the switch number followed by its state (0 or 1). Pressing the third switch sends #5F20; if it was down before, otherwise #5F21; (now down).
3. In the mode DIP switch several switches can be down at once, too. The switch index is read as a binary digit (2 to the power of the index) and sent when a key is pressed. With keys 0 and 2 down, the output gets the value 5 (=1+4) (e.g. #5F5;).</translation>
    </message>
    <message>
        <source>Zeichnet Zahlenwerte (&quot;F&quot;) auf, die sich aus der in Eingang definierten Berechnungsvorschrift bestimmen. Die Aufzeichnung erfolgt in Intervallen definiert in &quot;Abtastperiode&quot; (in Sekunden) aus dem internen Speicher, es ist keine Aktualisierung über den Eingang in gleichem Maße erforderlich.
Bsp: Eingang &quot;#5&quot; führt mit Befehl &quot;#5F12,3;&quot; zur Aufzeichnung von &quot;12,3&quot;</source>
        <translation>Records numbers (&quot;F&quot;) computed by the formula in Input. Values are taken from the internal store at the interval set in &quot;Sample period&quot; (in seconds), so the input need not be updated at the same rate.
Example: Input &quot;#5&quot; with the frame &quot;#5F12,3;&quot; records &quot;12,3&quot;</translation>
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
    <name>TInstrumentKind</name>
    <message>
        <source>+ Analoganzeige</source>
        <translation>+ Analogue gauge</translation>
    </message>
    <message>
        <source>+ Taster</source>
        <translation>+ Push button</translation>
    </message>
    <message>
        <source>+ Dateischreiber</source>
        <translation>+ File recorder</translation>
    </message>
    <message>
        <source>+ Mehrfachzeitdia</source>
        <translation>+ Multi time chart</translation>
    </message>
    <message>
        <source>+ Digitalanzeige</source>
        <translation>+ Numeric display</translation>
    </message>
    <message>
        <source>+ Bildanzeige</source>
        <translation>+ Picture</translation>
    </message>
    <message>
        <source>+ Fernanzeige</source>
        <translation>+ Remote label</translation>
    </message>
    <message>
        <source>+ Zeichenausgabe</source>
        <translation>+ Text output</translation>
    </message>
    <message>
        <source>+ Schalter</source>
        <translation>+ Switches</translation>
    </message>
    <message>
        <source>+ Zeitdiagramm</source>
        <translation>+ Time chart</translation>
    </message>
    <message>
        <source>+ LED</source>
        <translation>+ LED</translation>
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
    <name>TInterfaceSheet</name>
    <message>
        <source>UDP Socket zum Senden</source>
        <translation>UDP socket for sending</translation>
    </message>
    <message>
        <source>IP-Adresse</source>
        <translation>IP address</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Schnittstelle einstellen</source>
        <translation>Change port settings</translation>
    </message>
    <message>
        <source>Schnittstelle entfernen</source>
        <translation>Remove port</translation>
    </message>
</context>
<context>
    <name>TMQTTPage</name>
    <message>
        <source>MQTT-Broker</source>
        <translation>MQTT broker</translation>
    </message>
    <message>
        <source>Broker</source>
        <translation>Broker</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Client-ID</source>
        <translation>Client ID</translation>
    </message>
    <message>
        <source>Benutzer</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Passwort</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>CA-Datei</source>
        <translation>CA file</translation>
    </message>
    <message>
        <source>Empfangen (Filter)</source>
        <translation>Receive (filter)</translation>
    </message>
    <message>
        <source>Senden (Topic)</source>
        <translation>Send (topic)</translation>
    </message>
    <message>
        <source>QoS beim Senden</source>
        <translation>QoS when sending</translation>
    </message>
    <message>
        <source>(bekannt)</source>
        <translation>(known)</translation>
    </message>
</context>
<context>
    <name>TMQTTPasswords</name>
    <message>
        <source>MQTT-Anmeldung</source>
        <translation>MQTT login</translation>
    </message>
    <message>
        <source>Passwort für „%1“:</source>
        <translation>Password for “%1”:</translation>
    </message>
</context>
<context>
    <name>TMQTTPort</name>
    <message>
        <source>Warte auf Broker „%1“</source>
        <translation>Waiting for broker “%1”</translation>
    </message>
    <message>
        <source>Warte auf Broker „%1“ (%2)</source>
        <translation>Waiting for broker “%1” (%2)</translation>
    </message>
    <message>
        <source>Warte auf Broker …</source>
        <translation>Waiting for broker …</translation>
    </message>
    <message>
        <source>getrennt</source>
        <translation>disconnected</translation>
    </message>
    <message>
        <source>Warte auf Passwort …</source>
        <translation>Waiting for password …</translation>
    </message>
    <message>
        <source>verbinde …</source>
        <translation>connecting …</translation>
    </message>
    <message>
        <source>verbunden</source>
        <translation>connected</translation>
    </message>
    <message>
        <source>verbunden (%1× neu)</source>
        <translation>connected (%1× again)</translation>
    </message>
    <message>
        <source>Warte auf Broker (Versuch %1) …</source>
        <translation>Waiting for broker (attempt %1) …</translation>
    </message>
    <message>
        <source>abgebrochen</source>
        <translation>aborted</translation>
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
    <name>TOVFileRec</name>
    <message>
        <source>Schreibfehler in %1: %2</source>
        <translation>Write error in %1: %2</translation>
    </message>
    <message>
        <source>Die Datei %1 lässt sich nicht öffnen: %2</source>
        <translation>The file %1 cannot be opened: %2</translation>
    </message>
    <message>
        <source>Dateirekorder</source>
        <translation>File recorder</translation>
    </message>
    <message>
        <source>Dateirekorder „%1“</source>
        <translation>File recorder “%1”</translation>
    </message>
    <message>
        <source>Die Datei %1 wird schon von einem anderen Rekorder beschrieben.</source>
        <translation>The file %1 is already being written by another recorder.</translation>
    </message>
    <message>
        <source>Schreiben in %1 (außerhalb des Arbeitsordners) ist nicht zugelassen.</source>
        <translation>Writing to %1 (outside the working folder) is not allowed.</translation>
    </message>
    <message>
        <source>Schreiben in %1 (außerhalb des Projektordners) ist nicht zugelassen.</source>
        <translation>Writing to %1 (outside the project folder) is not allowed.</translation>
    </message>
    <message>
        <source>%1 ist eine versteckte Datei oder liegt in einem versteckten Ordner.</source>
        <translation>%1 is a hidden file or lies in a hidden folder.</translation>
    </message>
    <message>
        <source>Die Datei %1 ist keine Aufzeichnung und wird nicht überschrieben.</source>
        <translation>The file %1 is not a recording and is not overwritten.</translation>
    </message>
    <message>
        <source>Die alte Datei %1 lässt sich nicht sichern: %2</source>
        <translation>The old file %1 cannot be backed up: %2</translation>
    </message>
    <message>
        <source>Nicht zugelassen: %1</source>
        <translation>Not allowed: %1</translation>
    </message>
    <message>
        <source>Den Dateinamen im Eigenschaftsfenster eingeben oder auswählen, um das Schreiben zuzulassen.</source>
        <translation>Type or choose the file name in the properties window to allow writing.</translation>
    </message>
    <message>
        <source>Fehler: %1</source>
        <translation>Error: %1</translation>
    </message>
    <message>
        <source>%1 (%2 Werte verloren)</source>
        <translation>%1 (%2 values lost)</translation>
    </message>
    <message>
        <source>(alte Datei gesichert: %1)</source>
        <translation>(old file backed up: %1)</translation>
    </message>
    <message>
        <source>Gesichert als %1</source>
        <translation>Backed up as %1</translation>
    </message>
</context>
<context>
    <name>TOVPicture</name>
    <message>
        <source>Datei nicht gefunden</source>
        <translation>file not found</translation>
    </message>
    <message>
        <source>kein PNG-, BMP- oder JPG-Bild</source>
        <translation>not a PNG, BMP or JPG image</translation>
    </message>
    <message>
        <source>Bild zu groß zum Dekodieren</source>
        <translation>image too large to decode</translation>
    </message>
    <message>
        <source>Datei nicht lesbar</source>
        <translation>file not readable</translation>
    </message>
    <message>
        <source>Bildspeicher erschöpft</source>
        <translation>picture memory exhausted</translation>
    </message>
    <message>
        <source>Bild %1 (%2): %3</source>
        <translation>Picture %1 (%2): %3</translation>
    </message>
</context>
<context>
    <name>TOVPort</name>
    <message>
        <source>Mitschnitt von %1 %2</source>
        <translation>Capture of %1 %2</translation>
    </message>
    <message>
        <source>Keine Daten von %1 seit %2 s</source>
        <translation>No data from %1 for %2 s</translation>
    </message>
    <message>
        <source>Warte auf Gerät …</source>
        <translation>Waiting for device …</translation>
    </message>
</context>
<context>
    <name>TOVRemoteLabel</name>
    <message>
        <source>leer</source>
        <translation>empty</translation>
    </message>
</context>
<context>
    <name>TPBCom</name>
    <message>
        <source>Serielle Schnittstelle</source>
        <translation>Serial port</translation>
    </message>
</context>
<context>
    <name>TPBMQTT</name>
    <message>
        <source>MQTT-Broker</source>
        <translation>MQTT broker</translation>
    </message>
</context>
<context>
    <name>TPBReplay</name>
    <message>
        <source>Wiedergabe</source>
        <translation>Replay</translation>
    </message>
    <message>
        <source>(keine Datei)</source>
        <translation>(no file)</translation>
    </message>
    <message>
        <source>so schnell wie möglich</source>
        <translation>as fast as possible</translation>
    </message>
    <message>
        <source>Schleife</source>
        <translation>loop</translation>
    </message>
    <message>
        <source>Fortsetzen</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>Anhalten</source>
        <translation>Pause</translation>
    </message>
</context>
<context>
    <name>TPBUDP</name>
    <message>
        <source>IP/UDP Socket</source>
        <translation>IP/UDP socket</translation>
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
    <name>TPortBox</name>
    <message>
        <source>Warte auf Gerät …</source>
        <translation>Waiting for device …</translation>
    </message>
    <message>
        <source>Keine Daten seit %1 s</source>
        <translation>No data for %1 s</translation>
    </message>
    <message>
        <source>Wiederverbindungen: %1</source>
        <translation>Reconnections: %1</translation>
    </message>
</context>
<context>
    <name>TPortCapture</name>
    <message>
        <source>Der Mitschnitt in %1 ist fehlgeschlagen: %2</source>
        <translation>The capture to %1 failed: %2</translation>
    </message>
    <message>
        <source>Schreiben in %1 (außerhalb des Arbeitsordners) ist nicht zugelassen.</source>
        <translation>Writing to %1 (outside the working folder) is not allowed.</translation>
    </message>
    <message>
        <source>Schreiben in %1 (außerhalb des Projektordners) ist nicht zugelassen.</source>
        <translation>Writing to %1 (outside the project folder) is not allowed.</translation>
    </message>
    <message>
        <source>%1 ist eine versteckte Datei oder liegt in einem versteckten Ordner.</source>
        <translation>%1 is a hidden file or lies in a hidden folder.</translation>
    </message>
    <message>
        <source>Die Datei %1 ist kein Mitschnitt und wird nicht überschrieben.</source>
        <translation>The file %1 is not a capture and is not overwritten.</translation>
    </message>
    <message>
        <source>Der alte Mitschnitt %1 lässt sich nicht sichern: %2</source>
        <translation>The old capture %1 cannot be backed up: %2</translation>
    </message>
    <message>
        <source>Mitschnitt: nicht geschrieben</source>
        <translation>Capture: not written</translation>
    </message>
    <message>
        <source>Mitschnitt: Fehler</source>
        <translation>Capture: error</translation>
    </message>
    <message>
        <source>Mitschnitt: %1 Blöcke</source>
        <translation>Capture: %1 blocks</translation>
    </message>
    <message>
        <source>Mitschnitt: %1 Blöcke, %2 verloren</source>
        <translation>Capture: %1 blocks, %2 lost</translation>
    </message>
</context>
<context>
    <name>TPortKind</name>
    <message>
        <source>Serielle</source>
        <translation>Serial</translation>
    </message>
    <message>
        <source>MQTT-Verbindung</source>
        <translation>MQTT connection</translation>
    </message>
    <message>
        <source>Wiedergabe</source>
        <translation>Replay</translation>
    </message>
    <message>
        <source>UDP-Verbindung</source>
        <translation>UDP connection</translation>
    </message>
</context>
<context>
    <name>TPortPage</name>
    <message>
        <source>Automatisch wiederverbinden</source>
        <translation>Reconnect automatically</translation>
    </message>
    <message>
        <source>Verschwindet das Gerät, wartet die Verbindung auf seine Rückkehr, statt alle Schnittstellen zu trennen.</source>
        <translation>If the device disappears, the connection waits for it to return instead of disconnecting all ports.</translation>
    </message>
    <message>
        <source>Mitschnitt in Datei</source>
        <translation>Capture to file</translation>
    </message>
    <message>
        <source>aus</source>
        <translation>off</translation>
    </message>
    <message>
        <source>Schreibt alles, was die Schnittstelle empfängt, mit seinen Zeiten in diese Datei; eine Wiedergabe spielt sie später ab. Leer: kein Mitschnitt.</source>
        <translation>Writes everything the port receives, with its times, to this file; a replay plays it back later. Empty: no capture.</translation>
    </message>
    <message>
        <source>Keine Daten nach</source>
        <translation>No data after</translation>
    </message>
    <message>
        <source>Kommen so viele Sekunden lang keine Daten, werden das Feld der Schnittstelle und die Statusanzeige gelb („Keine Daten seit N s“). 0 = aus.</source>
        <translation>If no data arrive for this many seconds, the port&apos;s box and the status display turn yellow (“No data for N s”). 0 = off.</translation>
    </message>
    <message>
        <source>Mitschnitte (*.cap);;Alle Dateien (*)</source>
        <translation>Captures (*.cap);;All files (*)</translation>
    </message>
</context>
<context>
    <name>TPortUndo</name>
    <message>
        <source>Schnittstelle hinzufügen</source>
        <translation>Add port</translation>
    </message>
</context>
<context>
    <name>TPropertyEditor</name>
    <message>
        <source>EEList nicht initialisiert! Fehlender Aufruf von EEInit in uInit?</source>
        <translation>Property listing not set up: the kind declared no listing.</translation>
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
    <name>TReplayPage</name>
    <message>
        <source>Wiedergabe</source>
        <translation>Replay</translation>
    </message>
    <message>
        <source>1 = wie aufgenommen, 2 = doppelt so schnell, 0 = so schnell wie möglich</source>
        <translation>1 = as recorded, 2 = twice as fast, 0 = as fast as possible</translation>
    </message>
    <message>
        <source>Am Ende von vorn beginnen</source>
        <translation>Start over at the end</translation>
    </message>
    <message>
        <source>Mitschnitt</source>
        <translation>Capture</translation>
    </message>
    <message>
        <source>Geschwindigkeit</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Mitschnitt wiedergeben</source>
        <translation>Replay capture</translation>
    </message>
    <message>
        <source>Mitschnitte (*.cap);;Alle Dateien (*)</source>
        <translation>Captures (*.cap);;All files (*)</translation>
    </message>
</context>
<context>
    <name>TReplayPort</name>
    <message>
        <source>Die Wiedergabe hat keine Datei.</source>
        <translation>The replay has no file.</translation>
    </message>
    <message>
        <source>Wiedergabe beendet</source>
        <translation>Replay finished</translation>
    </message>
    <message>
        <source>%1 angehalten</source>
        <translation>%1 paused</translation>
    </message>
    <message>
        <source>Mitschnitt „%1“: Zeile %2: %3 – die Zeile wird übersprungen.</source>
        <translation>Capture “%1”: line %2: %3 – the line is skipped.</translation>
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
    <name>TUdpPage</name>
    <message>
        <source>UDP Socket</source>
        <translation>UDP socket</translation>
    </message>
    <message>
        <source>Eigene Adresse</source>
        <translation>Local address</translation>
    </message>
    <message>
        <source>IP-Adresse</source>
        <translation>IP address</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Gegenstelle</source>
        <translation>Remote end</translation>
    </message>
    <message>
        <source>Verfügbare Schnittstellen</source>
        <translation>Available ports</translation>
    </message>
    <message>
        <source>Aktualisieren</source>
        <translation>Refresh</translation>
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
