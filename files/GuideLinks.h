// How the links of the language guide (docs/language.md) read, for each front end that shows it:
// the anchor that a chapter's heading gets, as the guide's own links name it, and where a link leads.
#pragma once

#include <string>
#include <string_view>

// The anchor of a heading, as the guide's links write it: letters and digits in lower case, a
// space as '-', '-' and '_' kept, every other character left out ("Names: \"var\"" is "names-var").
std::string GuideAnchor(std::string_view heading);

struct GuideLink {
    enum class Kind { Chapter, Example, Plain };
    Kind kind = Kind::Plain;
    std::string target;  // a chapter's anchor, or an example script's file name ("hello.fnt")
};

// Where a link of the guide leads: a chapter ("#colours"), an example script in the examples'
// folder beside the guide ("../examples/hello.fnt"), or nowhere that Kelvo opens (a folder, a source
// file, a web page), which a front end shows as plain text.
GuideLink ReadGuideLink(std::string_view target);
