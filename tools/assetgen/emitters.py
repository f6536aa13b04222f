"""Particle emitters in the particle designer's property-list format, which
the engine reads: a gravity emitter that sends particles of the given
colour up from a small area, fading as they go, for ever."""

from xml.sax.saxutils import escape

from canvas import parse_colour


def plist_text(particles):
    red, green, blue, _ = (channel / 255 for channel in parse_colour(particles.colour))
    reals = {
        'duration': -1, 'particleLifespan': particles.lifespan, 'particleLifespanVariance': particles.lifespan / 4,
        'angle': 90, 'angleVariance': 20, 'speed': particles.speed, 'speedVariance': particles.speed / 4,
        'gravityx': 0, 'gravityy': 0, 'sourcePositionVariancex': 20, 'sourcePositionVariancey': 4,
        'startParticleSize': 12, 'startParticleSizeVariance': 4, 'finishParticleSize': 4,
        'startColorRed': red, 'startColorGreen': green, 'startColorBlue': blue, 'startColorAlpha': 1,
        'finishColorRed': red, 'finishColorGreen': green, 'finishColorBlue': blue, 'finishColorAlpha': 0,
    }
    integers = {'maxParticles': particles.max_particles, 'emitterType': 0, 'blendFuncSource': 770,
                'blendFuncDestination': 1}
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
             '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', '<dict>']
    for key, value in integers.items():
        lines.append(f'    <key>{key}</key><integer>{value}</integer>')
    for key, value in reals.items():
        lines.append(f'    <key>{key}</key><real>{value:g}</real>')
    lines += [f'    <key>textureFileName</key><string>{escape(particles.texture)}</string>', '</dict>', '</plist>', '']
    return '\n'.join(lines)
