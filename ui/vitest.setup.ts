import { cleanup, configure } from '@testing-library/react';
import { afterEach, beforeEach } from 'vitest';

// waitFor and findBy* give up after this long; the default second is too short under load.
configure({ asyncUtilTimeout: 5000 });

beforeEach(() => {
  window.localStorage.clear();
  delete window.nuveloHost;
});

afterEach(() => {
  cleanup();
});
