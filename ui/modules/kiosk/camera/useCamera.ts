import { type RefObject, useEffect, useRef, useState } from 'react';

export type CameraState = 'starting' | 'on' | 'off' | 'failed';

export const cameraFailure = 'Webcam access unavailable or disabled. Use USB scanner or emergency manual entry.';

const constraints: MediaStreamConstraints = {
  audio: false,
  video: { facingMode: 'user', width: { ideal: 640 }, height: { ideal: 480 }, frameRate: { ideal: 30, min: 20 } },
};

export interface Camera {
  video: RefObject<HTMLVideoElement | null>;
  state: CameraState;
  /** Turns the camera on or off; off stops the stream. */
  setEnabled(on: boolean): void;
}

/**
 * The front camera while enabled. A refused or missing camera reports `failed` once (the caller
 * shows why) and leaves the camera off; leaving the screen stops every track.
 */
export function useCamera(onFailure: () => void): Camera {
  const video = useRef<HTMLVideoElement | null>(null);
  const [enabled, setEnabled] = useState(true);
  const [state, setState] = useState<CameraState>('starting');
  const failure = useRef(onFailure);
  failure.current = onFailure;

  useEffect(() => {
    if (!enabled) {
      setState((current) => (current === 'failed' ? current : 'off'));
      return;
    }
    let stream: MediaStream | null = null;
    let live = true;
    setState('starting');
    const start = async () => {
      try {
        if (!navigator.mediaDevices?.getUserMedia) throw new Error('No camera access in this window');
        stream = await navigator.mediaDevices.getUserMedia(constraints);
        if (!live) return;
        const element = video.current;
        if (element) {
          element.srcObject = stream;
          await element.play().catch(() => undefined);
        }
        setState('on');
      } catch {
        if (!live) return;
        setState('failed');
        setEnabled(false);
        failure.current();
      }
    };
    void start();
    return () => {
      live = false;
      stream?.getTracks().forEach((track) => track.stop());
      if (video.current) video.current.srcObject = null;
    };
  }, [enabled]);

  return {
    video,
    state,
    setEnabled: (on) => {
      if (on) setState('starting');
      setEnabled(on);
    },
  };
}

/** A 320 × 240 JPEG of the current frame, or null when the camera shows none. */
export function capturePhoto(video: HTMLVideoElement | null): string | null {
  if (!video || video.readyState < 2 || video.videoWidth === 0) return null;
  try {
    const canvas = document.createElement('canvas');
    canvas.width = 320;
    canvas.height = 240;
    const context = canvas.getContext('2d');
    if (!context) return null;
    context.drawImage(video, 0, 0, 320, 240);
    return canvas.toDataURL('image/jpeg', 0.65);
  } catch {
    return null;
  }
}
