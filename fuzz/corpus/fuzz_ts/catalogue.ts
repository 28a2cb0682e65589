<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>MainWindow</name>
    <message>
        <location filename="MainWindow.cpp" line="10"/>
        <source>Open &amp; play</source>
        <translation>Ouvrir et jouer</translation>
    </message>
    <message>
        <source>Stop</source>
        <comment>transport</comment>
        <translation>Arrêt</translation>
    </message>
    <message>
        <source>Later</source>
        <translation type="unfinished">Plus tard</translation>
    </message>
    <message numerus="yes">
        <source>%n sounds</source>
        <translation>
            <numerusform>%n son</numerusform>
            <numerusform>%n sons</numerusform>
        </translation>
    </message>
</context>
</TS>
