// The kiosk's confirmation tones, from oscillators (no sound files). Silent when the station's
// sound preference is off; audio failures never stop a punch.
import { readText } from '../../core/storage';

export const soundKey = 'nuvelo_kiosk_sound';

export function soundEnabled(): boolean {
  return readText(soundKey) !== 'disabled';
}

let context: AudioContext | null = null;

function play(frequencies: readonly [number, number][], gain: number, length: number): void {
  if (!soundEnabled()) return;
  try {
    context ??= new AudioContext();
    if (context.state === 'suspended') void context.resume().catch(() => undefined);
    const start = context.currentTime;
    const volume = context.createGain();
    volume.gain.setValueAtTime(gain, start);
    volume.gain.exponentialRampToValueAtTime(0.01, start + length);
    volume.connect(context.destination);
    const oscillator = context.createOscillator();
    oscillator.type = 'sine';
    for (const [frequency, offset] of frequencies) oscillator.frequency.setValueAtTime(frequency, start + offset);
    oscillator.connect(volume);
    oscillator.start(start);
    oscillator.stop(start + length);
  } catch {
    // No audio device: the screen still confirms.
  }
}

export function playSuccessTone(): void {
  play(
    [
      [523.25, 0],
      [659.25, 0.1],
      [783.99, 0.2],
    ],
    0.15,
    0.5,
  );
}

export function playErrorTone(): void {
  play(
    [
      [300, 0],
      [200, 0.15],
    ],
    0.2,
    0.4,
  );
}
