"""Stand-in sounds that sound like what happens (water, a pump, a saw, a
pop), synthesised with sox in its repeatable mode, so a run writes the
same bytes every time. Written as WAV data under the game's .mp3 names:
the audio library recognises the format by its content, not its name.
"""
import os
import subprocess

from art import ROOT


def effect(name, *chain):
    """Runs sox on no input with `chain` (its synth and effects) and saves
    the result under resources/ as `name`."""
    path = os.path.join(ROOT, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    subprocess.run(["sox", "-R", "-n", "-r", "16000", "-c", "1", "-b", "16", "-t", "wav", path, *chain],
                   check=True)
