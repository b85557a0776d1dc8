<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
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
</TS>
