// The browser's storage opened and the pictures it keeps read as soon as the page starts (an async
// module script): a first visit creates the database, which takes a while. page.js takes them over.
import { BrowserStore } from './storage.js';

export const storageOpening = BrowserStore.open();
export const picturesKept = storageOpening.then(storage => storage.pictures());
