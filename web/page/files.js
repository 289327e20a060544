// Script files and pictures: "save" downloads a .fnt, "load" opens one, pictures picked, dropped or
// brought by a link go into the working folder and are kept by the browser, and the examples built
// into the page open from a list. Scripts and pictures larger than the desktop reads are refused.
import { WorkFolder } from './core.js';
import { download } from './download.js';

export class Files {
  // `page` is { replace(text), refuse(text), say(text), named(name), pictures() }: a new script for
  // the editor, a file refused in the error box, a word in the page's bar, the name of the file last
  // loaded or saved, new pictures in the working folder (the check's findings about them change).
  constructor(core, editor, storage, page) {
    this.core = core;
    this.editor = editor;
    this.storage = storage;
    this.page = page;
    this.name = 'script.fnt';  // the name last loaded or saved
    this.given = new Map();  // the pictures given to the page: name to bytes
  }

  save() {
    const bytes = this.core.fileBytes(this.editor.text());
    if (bytes.length > this.core.scriptLimit) return this.page.refuse(this.core.tooLargeText(this.name, true));
    download(this.name, new Blob([bytes], { type: 'application/octet-stream' }));
    this.page.named(this.name);
  }

  async open(file) {
    if (file.size > this.core.scriptLimit) return this.page.refuse(this.core.tooLargeText(file.name, false));
    this.page.replace(this.core.editorText(new Uint8Array(await file.arrayBuffer())));
    this.named(file.name);
  }

  // .bmp files go into the working folder (a later one of the same name replaces it) and into the
  // browser's storage; a .fnt among them opens in the editor.
  async take(files) {
    const pictures = [], tooLarge = [];
    for (const file of files) {
      if (/\.fnt$/i.test(file.name)) await this.open(file);
      else if (/\.bmp$/i.test(file.name) && file.size > this.core.pictureLimit) tooLarge.push(file.name);
      else if (/\.bmp$/i.test(file.name)) pictures.push([file.name, new Uint8Array(await file.arrayBuffer())]);
    }
    if (pictures.length) {
      const lost = await this.putPictures(pictures);
      this.page.say(`in the working folder: ${pictures.map(p => p[0]).join(', ')}${lost}`);
    }
    // Read, it could fill the page's memory; no run could load it anyway.
    if (tooLarge.length)
      this.page.say(`Too large to keep (a picture holds at most ${this.core.pictureLimit} bytes), not taken: ${tooLarge.join(', ')}`);
  }

  // Pictures ([name, bytes]) into the working folder and the browser's storage. A picture that the
  // browser cannot keep lasts for this page only: the words that say so, or ''.
  async putPictures(pictures) {
    const lost = [];
    for (const [name, bytes] of pictures) {
      this.write(name, bytes);
      try {
        await this.storage.keepPicture(name, bytes);
      } catch (e) {
        lost.push(`${name} (${e?.name || e})`);
      }
    }
    this.page.pictures();
    return lost.length ? `; not kept by this browser, so gone when the page closes: ${lost.join(', ')}` : '';
  }

  write(name, bytes) {
    const path = `${WorkFolder}/${name}`;
    this.core.fs.mkdirTree(path.slice(0, path.lastIndexOf('/')));
    this.core.fs.writeFile(path, bytes);
    this.given.set(name, bytes);
  }

  // The pictures that the browser kept (`kept`, as the storage's pictures() gives them), back in the
  // working folder.
  async restore(kept = this.storage.pictures()) {
    for (const [name, bytes] of await kept) this.write(name, bytes);
  }

  // [name, bytes] of the pictures given to the page that the script names, in the script's order.
  namedPictures(script) {
    return this.core.pictureNames(script).filter(n => this.given.has(n)).map(n => [n, this.given.get(n)]);
  }

  examples() {
    return this.core.fs.readdir(WorkFolder).filter(n => n.endsWith('.fnt')).sort();
  }

  // `replace` is the page's replacement unless the example is the first script of a new page.
  openExample(name, replace = this.page.replace) {
    replace(this.core.editorText(this.core.fs.readFile(`${WorkFolder}/${name}`)));
    this.named(name);
  }

  named(name) {
    this.name = name;
    this.page.named(name);
  }
}
