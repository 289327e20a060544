// Script files and pictures: "save" downloads a .fnt, "load" opens one, pictures picked or dropped
// go into the working folder, and the examples built into the page open from a list.
import { WorkFolder } from './core.js';

export class Files {
  constructor(core, editor, say) {
    this.core = core;
    this.editor = editor;
    this.say = say;
    this.name = 'script.fnt';  // the name last loaded or saved
  }

  save() {
    const url = URL.createObjectURL(new Blob([this.core.fileBytes(this.editor.text())], { type: 'application/octet-stream' }));
    const a = document.createElement('a');
    a.href = url;
    a.download = this.name;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  async open(file) {
    this.editor.replace(this.core.editorText(new Uint8Array(await file.arrayBuffer())));
    this.name = file.name;
  }

  // .bmp files go into the working folder (a later one of the same name replaces it); a .fnt
  // among them opens in the editor.
  async take(files) {
    const pictures = [];
    for (const file of files) {
      if (/\.fnt$/i.test(file.name)) {
        await this.open(file);
      } else if (/\.bmp$/i.test(file.name)) {
        this.core.fs.writeFile(`${WorkFolder}/${file.name}`, new Uint8Array(await file.arrayBuffer()));
        pictures.push(file.name);
      }
    }
    if (pictures.length) this.say(`in the working folder: ${pictures.join(', ')}`);
  }

  examples() {
    return this.core.fs.readdir(WorkFolder).filter(n => n.endsWith('.fnt')).sort();
  }

  openExample(name) {
    this.editor.replace(this.core.editorText(this.core.fs.readFile(`${WorkFolder}/${name}`)));
    this.name = name;
  }
}
