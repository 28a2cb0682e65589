<TS>
<context>
<name>A</name>
<message><source>x</source><translation>