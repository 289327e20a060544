// The language guide's links as the page reads them, by the rule that the window reads them by.
#include <emscripten.h>

#include <string>

#include "files/GuideLinks.h"

namespace {
std::string anchor, target;  // the last answers, kept until the next call
}  // namespace

extern "C" {

// The anchor of a heading (UTF-8, `size` bytes) as the guide's links name it.
EMSCRIPTEN_KEEPALIVE const char* KelvoGuideAnchor(const char* utf8, int size) {
    anchor = GuideAnchor({utf8, static_cast<std::size_t>(size > 0 ? size : 0)});
    return anchor.c_str();
}

// Where a link's target (UTF-8, `size` bytes) leads: 0 nowhere (plain text), 1 a chapter, 2 an
// example script; KelvoGuideLinkTarget then names the chapter's anchor or the script's file.
EMSCRIPTEN_KEEPALIVE int KelvoGuideLink(const char* utf8, int size) {
    const GuideLink link = ReadGuideLink({utf8, static_cast<std::size_t>(size > 0 ? size : 0)});
    target = link.target;
    switch (link.kind) {
    case GuideLink::Kind::Chapter: return 1;
    case GuideLink::Kind::Example: return 2;
    case GuideLink::Kind::Plain: break;
    }
    return 0;
}

EMSCRIPTEN_KEEPALIVE const char* KelvoGuideLinkTarget() { return target.c_str(); }
}
