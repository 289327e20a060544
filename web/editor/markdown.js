// The Markdown renderer of the page's language guide (marked), bundled into the site by esbuild
// as web/editor's lock file pins it.
export { Marked } from 'marked';
