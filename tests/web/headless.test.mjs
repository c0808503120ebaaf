// The headless modes of the wasm build under Node give the seeded round lines kept for this platform
// (floating point and the C library differ from the desktop build, so its lines differ too). After a
// deliberate change to the game, write them again with scripts/test-web --write-lines.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { webDir } from './support.mjs';

const expected = path.join(path.dirname(fileURLToPath(import.meta.url)), 'expected');
const courses = ['BumbleMeadow', 'CannonCauseway', 'CloverCrossing', 'DoorRush', 'GuessBlock', 'WhirlSummit',
  'WobbleIsles'];
const runs = [
  ...courses.map((c) => [c, ['--headless', '--scene', c, '--seed', '7']]),
  ['tournaments', ['--headless', '--tournaments', '3', '--seed', '7', '--no-wall-time']],
];

for (const [name, flags] of runs) {
  test(`the wasm build's ${name} lines under Node`, { timeout: 120000 }, () => {
    const data = fs.mkdtempSync(path.join(os.tmpdir(), 'romp-web-headless-'));
    const lines = execFileSync('node', [path.join(webDir, 'headless.js'), ...flags, '--data-dir', data],
      { stdio: ['ignore', 'pipe', 'ignore'] }).toString();
    const file = path.join(expected, name + '.txt');
    if (process.env.ROMP_WRITE_LINES) fs.writeFileSync(file, lines);
    assert.equal(lines, fs.readFileSync(file, 'utf8'));
  });
}
