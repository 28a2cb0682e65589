#!/usr/bin/env python3
# Reads a Standard MIDI File with mido, independently of the program, and prints its header
# and one line per event: track, absolute tick, kind, channel and values.
import sys

import mido

song = mido.MidiFile(sys.argv[1])
print(f"file {song.type} {song.ticks_per_beat} {len(song.tracks)}")
for index, track in enumerate(song.tracks):
    tick = 0
    for message in track:
        tick += message.time
        kind = message.type
        if kind == "set_tempo":
            print(f"{index} {tick} tempo {message.tempo}")
        elif kind in ("note_on", "note_off"):
            print(f"{index} {tick} {kind} {message.channel} {message.note} {message.velocity}")
        elif kind == "control_change":
            print(f"{index} {tick} control {message.channel} {message.control} {message.value}")
        elif kind == "program_change":
            print(f"{index} {tick} program {message.channel} {message.program}")
        elif kind == "pitchwheel":
            print(f"{index} {tick} pitch {message.channel} {message.pitch}")
