// The game under Node, for its headless modes (the same flags as the desktop program):
//   node build/web/headless.js --headless --tournaments 3 --seed 7 --no-wall-time
// The preloaded data is read from beside this file, and the wasm from a file rather than fetched.
'use strict';
process.chdir(__dirname);
delete globalThis.fetch;
// SDL asks the browser for the player's languages; Node before 21 has no navigator at all.
if (typeof navigator === 'undefined') globalThis.navigator = { languages: [] };
require('./romp.js');
