// What the browser keeps for the page: the editor's script and the one it last replaced (local
// storage), and the pictures given to the page (IndexedDB). Where the site may keep nothing, every
// keeping fails with a reason and the page runs on without it.
const ScriptKey = 'kelvo.fonte';
const BeforeKey = 'kelvo.before';
const Database = 'kelvo';
const Pictures = 'pictures';

// The local storage, or null where the browser refuses it (reading it throws then).
function localStore() {
  try {
    return window.localStorage;
  } catch {
    return null;
  }
}

const asPromise = request => new Promise((resolve, reject) => {
  request.onsuccess = () => resolve(request.result);
  request.onerror = () => reject(request.error);
});

async function openDatabase() {
  try {
    const request = indexedDB.open(Database, 1);
    request.onupgradeneeded = () => request.result.createObjectStore(Pictures);
    return await asPromise(request);
  } catch {
    return null;
  }
}

export class BrowserStore {
  static async open() {
    const s = new BrowserStore();
    s.local = localStore();
    const db = s.local ? openDatabase() : null;
    // The first read of the local storage loads all of it, the page's thread waiting: done while
    // the database opens, the page's later reads cost nothing.
    s.script();
    s.db = await db;
    return s;
  }

  // False where the browser keeps nothing for this page.
  get kept() { return this.local !== null; }

  script() { return this.read(ScriptKey); }

  before() { return this.read(BeforeKey); }

  // Throws with the browser's reason when the text cannot be kept.
  keepScript(text) { this.write(ScriptKey, text); }

  keepBefore(text) { this.write(BeforeKey, text); }

  // Taking away needs no room, so it works with the storage full.
  forgetBefore() {
    try {
      this.local?.removeItem(BeforeKey);
    } catch { /* nothing kept to take away */ }
  }

  read(key) {
    try {
      return this.local?.getItem(key) ?? null;
    } catch {
      return null;
    }
  }

  write(key, text) {
    if (!this.local) throw new DOMException('the browser keeps no data for this page', 'SecurityError');
    this.local.setItem(key, text);
  }

  // [name, bytes] for every picture kept; none when they cannot be read.
  async pictures() {
    if (!this.db) return [];
    try {
      const store = this.db.transaction(Pictures).objectStore(Pictures);
      const [names, contents] = await Promise.all([asPromise(store.getAllKeys()), asPromise(store.getAll())]);
      return names.map((name, i) => [name, contents[i]]);
    } catch {
      return [];
    }
  }

  // Resolves once the picture is on the disk; rejects with the browser's reason.
  keepPicture(name, bytes) {
    if (!this.db) return Promise.reject(new DOMException('the browser keeps no data for this page', 'SecurityError'));
    const t = this.db.transaction(Pictures, 'readwrite');
    t.objectStore(Pictures).put(bytes, name);
    return new Promise((resolve, reject) => {
      t.oncomplete = () => resolve();
      t.onerror = t.onabort = () => reject(t.error || new DOMException('not kept', 'AbortError'));
    });
  }
}
