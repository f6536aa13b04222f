"""The game's placeholder sounds: a short effect for each thing that makes a
noise and a short music loop for each screen, synthesised here and encoded
as MP3 by Debian's `lame`, as the files' names say."""

import shutil
import subprocess
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass

from synth import Take, hat, kick, midi, noise, snare, tone


class SoundError(Exception):
    pass


def click():
    return [(tone(1800.0, 0.05, 'sine', decay=0.012), 0, 1.0), (noise(0.01, 0.003, seed=3), 0, 0.4)]


def panel_whoop():
    return [(tone(300.0, 0.2, 'triangle', decay=0.12, end_frequency=900.0), 0, 0.8)]


def shot():
    """A throw: a falling zip over a puff of air."""
    return [(tone(900.0, 0.18, 'square', decay=0.08, end_frequency=250.0), 0, 0.6),
            (noise(0.2, 0.07, smoothing=0.5, seed=5), 0, 0.5)]


def pop():
    """One bubble bursting: a quick upward blip."""
    return [(tone(420.0, 0.07, 'sine', decay=0.025, end_frequency=1400.0), 0, 0.9),
            (noise(0.02, 0.005, seed=13), 0, 0.3)]


def sparkle():
    """The colour ball: a run of high bell notes."""
    return [(tone(midi(note), 0.25, 'bell', decay=0.08), step * 0.05, 0.45)
            for step, note in enumerate((84, 88, 91, 96, 100))]


def bomb():
    return [(noise(0.8, 0.25, smoothing=0.92, seed=17), 0, 1.0),
            (tone(90.0, 0.6, 'sine', decay=0.2, end_frequency=35.0), 0, 0.45),
            (noise(0.08, 0.02, seed=19), 0, 0.5)]


def cheer():
    """The gunner's cheer: a quick rising major arpeggio."""
    return [(tone(midi(note), 0.18 if step < 3 else 0.3, 'square', decay=0.12), step * 0.08, 0.45)
            for step, note in enumerate((72, 76, 79, 84))]


def zap():
    """The path marker switching on."""
    return [(tone(1500.0, 0.3, 'saw', decay=0.15, end_frequency=500.0, vibrato=0.04), 0, 0.7)]


def boss_hit():
    return [(tone(160.0, 0.3, 'sine', decay=0.09, end_frequency=55.0), 0, 0.75),
            (noise(0.06, 0.015, smoothing=0.2, seed=23), 0, 0.7)]


def boss_defeated():
    """A big falling groan."""
    return [(tone(midi(note), 0.35, 'saw', decay=0.25, vibrato=0.02), step * 0.3, 0.7)
            for step, note in enumerate((55, 52, 48))] + [(noise(0.9, 0.4, smoothing=0.9, seed=29), 0, 0.8)]


def boss_throw():
    """Three balls thrown, each a little lower."""
    return [part for step in range(3) for part in (
        (tone(700.0 - step * 120, 0.14, 'square', decay=0.06, end_frequency=200.0), step * 0.15, 0.5),
        (noise(0.14, 0.05, smoothing=0.5, seed=31 + step), step * 0.15, 0.35))]


def boss_laugh():
    """Ha, ha, ha, each a little lower."""
    return [(tone(frequency, 0.13, 'saw', decay=0.09, vibrato=0.05), step * 0.18, 0.7)
            for step, frequency in enumerate((260.0, 235.0, 210.0))]


def star(note):
    """A result screen's star: a bell, higher for each star."""
    return lambda: [(tone(midi(note), 0.5, 'bell', decay=0.18), 0, 0.8),
                    (tone(midi(note + 12), 0.3, 'sine', decay=0.08), 0.02, 0.25)]


def flower():
    return [(tone(midi(79 + step * 2), 0.2, 'bell', decay=0.07), step * 0.05, 0.4) for step in range(8)]


def win_jingle():
    """A fanfare: up the major chord, the top note held."""
    return [part for step, (note, seconds) in enumerate(((72, 0.15), (76, 0.15), (79, 0.15), (84, 0.8)))
            for part in ((tone(midi(note), seconds, 'square', decay=0.4), step * 0.15, 0.45),
                         (tone(midi(note - 12), seconds, 'triangle', decay=0.4), step * 0.15, 0.35))]


def fail_jingle():
    """Four sad steps down, the last one drooping."""
    return [(tone(midi(note), 0.3, 'saw', decay=0.3, vibrato=0.01), step * 0.32, 0.55)
            for step, note in enumerate((67, 66, 65))] + [
        (tone(midi(64), 0.8, 'saw', decay=0.5, end_frequency=midi(62), vibrato=0.03), 0.96, 0.55)]


def cash():
    """The shop opening: a till's ka-ching."""
    return [(noise(0.05, 0.015, smoothing=0.1, seed=37), 0, 0.5),
            (tone(midi(88), 0.4, 'bell', decay=0.15), 0.06, 0.6),
            (tone(midi(93), 0.4, 'bell', decay=0.15), 0.1, 0.6)]


def buzzer():
    """No hearts left: two low buzzes."""
    return [(tone(110.0, 0.16, 'square', decay=0.5), step * 0.2, 0.7) for step in range(2)]


def coin():
    return [(tone(midi(83), 0.07, 'square', decay=0.2), 0, 0.45),
            (tone(midi(88), 0.25, 'square', decay=0.1), 0.07, 0.45)]


def heartbeat():
    """Hearts spent: two soft thumps."""
    return [(tone(70.0, 0.18, 'sine', decay=0.05, end_frequency=50.0), at, 1.0) for at in (0.0, 0.22)]


DRUMS = {'k': kick, 's': snare, 'h': hat}
MAJOR = (0, 2, 4, 5, 7, 9, 11)
MINOR = (0, 2, 3, 5, 7, 8, 10)


@dataclass(frozen=True)
class Loop:
    """A few bars of music: melody and drums one token an eighth note."""
    bpm: int
    # The MIDI note of the key's first degree.
    root: int
    scale: tuple
    # The scale degree of each bar's chord; the bass and the arpeggio follow it.
    chords: tuple
    # Scale degrees (1 is the root, 8 the octave) or '.' for a rest.
    melody: str
    drums: str
    lead: str = 'square'
    # False: played once to its end, not looped (the win screen's music).
    loops: bool = True

    def __post_init__(self):
        if len(self.melody.split()) % len(self.chords) != 0:
            raise ValueError(f"{len(self.melody.split())} melody notes do not fill {len(self.chords)} bars")

    def pitch(self, degree):
        octave, step = divmod(degree - 1, len(self.scale))
        return midi(self.root + 12 * octave + self.scale[step])


def music(loop):
    def make():
        eighth = 30.0 / loop.bpm
        melody = loop.melody.split()
        drums = loop.drums.split()
        per_bar = len(melody) // len(loop.chords)
        take = Take(len(melody) * eighth, wraps=loop.loops)
        for index, token in enumerate(melody):
            chord = loop.chords[index // per_bar]
            at = index * eighth
            if token != '.':
                take.add(tone(loop.pitch(int(token)), eighth * 1.8, loop.lead, decay=eighth * 1.5), at, 0.1)
            arpeggio = (chord, chord + 2, chord + 4, chord + 2)[index % 4]
            take.add(tone(loop.pitch(arpeggio) / 2, eighth, 'triangle', decay=eighth), at, 0.07)
            if index % 2 == 0:
                take.add(tone(loop.pitch(chord) / 4, eighth * 2, 'triangle', decay=eighth * 2.5), at, 0.18)
            for drum in drums[index % len(drums)].strip('.'):
                take.add(DRUMS[drum](), at, 0.22)
        return take
    return make


SOUNDS = {
    'button.mp3': click,
    'panel_popup.mp3': panel_whoop,
    'gunner_throwBall.mp3': shot,
    'game_display.mp3': pop,
    'game_color.mp3': sparkle,
    'game_boom.mp3': bomb,
    'game_cheer.mp3': cheer,
    'game_line.mp3': zap,
    'boss_beat.mp3': boss_hit,
    'boss_over.mp3': boss_defeated,
    'boss_throwBalls.mp3': boss_throw,
    'boss_happy.mp3': boss_laugh,
    'win1.mp3': star(76),
    'win2.mp3': star(79),
    'win3.mp3': star(84),
    'GiftFlower.mp3': flower,
    'win.mp3': win_jingle,
    'Failure.mp3': fail_jingle,
    'level_shop.mp3': cash,
    'level_nohearts.mp3': buzzer,
    'level_receive.mp3': coin,
    'level_costHeart.mp3': heartbeat,
    # The main menu, the levels by twenties, the boss levels, the map's four
    # worlds, and the win screen's music.
    'menu_pass.mp3': music(Loop(120, 60, MAJOR, (1, 4, 5, 1),
                                '5 . 3 5 6 . 5 . 4 . 6 8 5 . . . 5 . 3 5 6 . 8 . 7 . 5 4 3 . . .',
                                'kh h sh h')),
    'BG01.mp3': music(Loop(132, 62, MAJOR, (1, 6, 4, 5),
                           '1 3 5 3 6 5 3 . 1 3 5 8 7 5 . . 4 6 8 6 5 3 1 . 2 4 5 7 8 . . .',
                           'k h s h k k s h')),
    'BG02.mp3': music(Loop(112, 65, MAJOR, (1, 5, 6, 4),
                           '8 . 7 . 5 . 3 . 5 . 6 . 7 . . . 6 . 5 . 3 . 2 . 4 . 3 . 1 . . .',
                           'k . h . s . h .', lead='triangle')),
    'BG03.mp3': music(Loop(140, 57, MINOR, (1, 6, 3, 7),
                           '1 . 3 5 . 3 8 . 6 5 3 . 1 . . . 3 . 5 7 . 5 3 . 2 4 . 7 . 5 . .',
                           'kh h sh kh')),
    'BG04.mp3': music(Loop(124, 64, MINOR, (1, 4, 7, 3),
                           '5 5 . 8 7 . 5 . 4 4 . 6 5 . 3 . 3 . 5 . 7 . 5 . 1 . 3 . 5 . . .',
                           'k h s h', lead='saw')),
    'BG_Boss_0.mp3': music(Loop(152, 52, MINOR, (1, 1, 6, 5),
                                '1 1 . 1 2 . 3 . 1 1 . 1 7 . 5 . 6 6 . 6 5 . 4 . 5 . 7 . 5 . 2 .',
                                'k k s k k k s s', lead='saw')),
    'BG_HT.mp3': music(Loop(104, 67, MAJOR, (1, 4, 1, 5),
                            '3 . 5 . 8 . . . 6 . 5 . 3 . . . 2 . 3 . 5 . 6 . 5 . 3 . 2 . . .',
                            'k . h . s . h h', lead='triangle')),
    'BG_YMX.mp3': music(Loop(128, 55, MAJOR, (1, 7, 4, 5),
                             '1 2 3 5 . 5 3 . 6 5 3 2 1 . . . 5 6 8 6 5 . 3 . 2 3 5 3 2 . 1 .',
                             'kh . kh sh . h kh sh')),
    'BG_SM.mp3': music(Loop(100, 62, (0, 1, 4, 5, 7, 8, 10), (1, 2, 1, 5),
                            '1 . 2 . 3 . 5 . 4 . 3 . 2 . . . 5 . 6 . 5 . 3 . 2 . 1 . . . . .',
                            'k . . h s . h .', lead='saw')),
    'BG_SD.mp3': music(Loop(96, 59, MINOR, (1, 6, 4, 5),
                            '8 . . 7 . . 5 . 6 . . 5 . . 3 . 4 . . 5 . . 7 . 8 . . . . . . .',
                            'k . h . . . h .', lead='triangle')),
    'win_beijing.mp3': music(Loop(144, 60, MAJOR, (1, 4, 5, 1),
                                  '1 3 5 8 . 8 7 8 6 . 6 5 6 . . . 5 4 3 5 . 7 8 9 8 . . . . . . .',
                                  'kh h sh h', loops=False)),
}


def take_of(made):
    """An effect's parts, (samples, at seconds, gain) each, laid together; music
    comes as a take of its own length already."""
    if isinstance(made, Take):
        return made
    take = Take()
    for samples, at, gain in made:
        take.add(samples, at, gain)
    return take


# lame starts every file with about 50 ms of silence and pads its end to a
# whole frame. It records both in a tag in the first frame, and decoders that
# read it (mpg123, under SDL_mixer) skip them, so a loop goes round without a
# gap. 56 kbit/s is the lowest rate at 22.05 kHz mono whose frames hold that
# tag: at 48 lame leaves it out without a word.
BITRATE_KBPS = '56'


def encode_mp3(pcm, path):
    """16-bit mono PCM at synth.RATE to an MP3 file through `lame`."""
    command = ['lame', '--quiet', '-r', '-s', '22.05', '--bitwidth', '16', '--signed', '--little-endian',
               '-m', 'm', '-b', BITRATE_KBPS, '-', str(path)]
    finished = subprocess.run(command, input=pcm, capture_output=True, check=False)
    if finished.returncode != 0:
        raise SoundError(f"{path.name}: lame failed: {finished.stderr.decode(errors='replace').strip()}")


def write(paths):
    """paths: (name, target path) for each sound the manifest lists."""
    if shutil.which('lame') is None:
        raise SoundError("the MP3 encoder lame is not installed (tools/install-deps installs it)")
    unknown = [name for name, _ in paths if name not in SOUNDS]
    if unknown:
        raise SoundError(f"no sound is made for {', '.join(unknown)}")
    # Synthesis holds the interpreter; only the encoders run side by side.
    takes = [(take_of(SOUNDS[name]()).pcm16(), path) for name, path in paths]
    with ThreadPoolExecutor(max_workers=4) as encoders:
        for result in [encoders.submit(encode_mp3, pcm, path) for pcm, path in takes]:
            result.result()
