"""A few building blocks for placeholder sounds: tones, noise and drums as
lists of float samples (-1 to 1, mono), laid into a longer take. Plain
Python, so every sound is small: short notes are made once and reused."""

import functools
import math
import random
import sys
from array import array

RATE = 22050
# A few milliseconds of fade at a note's ends keep it from clicking.
EDGE_SECONDS = 0.004


def frames(seconds):
    return max(1, int(round(seconds * RATE)))


def midi(number):
    """The frequency in Hz of a MIDI note number (69 is A at 440 Hz)."""
    return 440.0 * 2.0 ** ((number - 69) / 12.0)


def _wave(shape, phase):
    cycle = phase % 1.0
    if shape == 'sine':
        return math.sin(2.0 * math.pi * cycle)
    if shape == 'square':
        return 0.6 if cycle < 0.5 else -0.6
    if shape == 'triangle':
        return 4.0 * cycle - 1.0 if cycle < 0.5 else 3.0 - 4.0 * cycle
    if shape == 'saw':
        return (2.0 * cycle - 1.0) * 0.7
    if shape == 'bell':
        return 0.7 * math.sin(2.0 * math.pi * cycle) + 0.3 * math.sin(2.0 * math.pi * 2.76 * cycle)
    raise ValueError(f"no wave shape '{shape}'")


@functools.lru_cache(maxsize=None)
def tone(frequency, seconds, shape='sine', decay=0.0, end_frequency=None, vibrato=0.0):
    """A note, gliding to end_frequency when given. decay > 0 is the time in
    seconds the note takes to fall to about a third (a plucked or struck
    note); 0 holds it to the end. vibrato wobbles the pitch by that fraction."""
    count = frames(seconds)
    edge = min(frames(EDGE_SECONDS), count // 2)
    end_frequency = frequency if end_frequency is None else end_frequency
    samples = []
    phase = 0.0
    for index in range(count):
        t = index / RATE
        now = frequency + (end_frequency - frequency) * index / count
        if vibrato:
            now *= 1.0 + vibrato * math.sin(2.0 * math.pi * 6.0 * t)
        phase += now / RATE
        level = math.exp(-t / decay) if decay > 0 else 1.0
        if index < edge:
            level *= index / edge
        elif index >= count - edge:
            level *= (count - index) / edge
        samples.append(level * _wave(shape, phase))
    return tuple(samples)


@functools.lru_cache(maxsize=None)
def noise(seconds, decay, smoothing=0.0, seed=1):
    """A burst of noise falling off over `decay` seconds; smoothing from 0
    (hiss) towards 1 (a dull rumble) filters out the highs."""
    generator = random.Random(seed)
    count = frames(seconds)
    samples = []
    last = 0.0
    for index in range(count):
        last = smoothing * last + (1.0 - smoothing) * generator.uniform(-1.0, 1.0)
        fade = min(1.0, (count - index) / frames(EDGE_SECONDS))
        samples.append(last * math.exp(-index / RATE / decay) * fade)
    return tuple(samples)


def kick():
    return tone(120.0, 0.18, 'sine', decay=0.06, end_frequency=45.0)


def snare():
    return noise(0.14, 0.05, smoothing=0.3, seed=7)


def hat():
    return noise(0.05, 0.012, seed=11)


class Take:
    """A take of a set length (or growing to fit) that parts are laid into."""

    def __init__(self, seconds=0.0, wraps=False):
        self.samples = [0.0] * (frames(seconds) if seconds else 0)
        # A loop's tails come round to its start, so it joins without a gap.
        self.wraps = wraps

    def add(self, part, at_seconds, gain=1.0):
        start = frames(at_seconds) if at_seconds else 0
        length = len(self.samples)
        if not self.wraps and start + len(part) > length:
            self.samples.extend([0.0] * (start + len(part) - length))
            length = len(self.samples)
        for offset, value in enumerate(part):
            self.samples[(start + offset) % length] += gain * value

    def pcm16(self):
        """Little-endian 16-bit samples, clipped at full scale."""
        pcm = array('h', (int(max(-1.0, min(1.0, value)) * 32767) for value in self.samples))
        if sys.byteorder == 'big':
            pcm.byteswap()
        return pcm.tobytes()
