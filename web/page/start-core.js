// The core's download and compilation begun by a module script of its own, ahead of page.js: they go
// on while the page's bundle (the code editor's part the longest) is evaluated. page.js takes it over.
import { startCore } from './core.js';

export const coreStarted = startCore();
