// Writes the manual page kelvo.1 from the command line's own help text, so that the two never
// disagree: the usage lines become the synopsis, the option list the options, "Exit status:" its
// section. Usage: make_manpage FILE
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Options.h"

namespace {
// Text as roff reads it: backslashes and minus signs escaped, no line taken for a request.
std::string Roff(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\\') out += "\\e";
        else if (c == '-') out += "\\-";
        else out += c;
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Trimmed(const std::string& s) {
    const std::size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first);
}

// The help text's paragraphs: runs of lines between empty lines.
std::vector<std::vector<std::string>> Paragraphs(const std::string& text) {
    std::vector<std::vector<std::string>> paragraphs(1);
    for (const std::string& line : Lines(text)) {
        if (!line.empty()) paragraphs.back().push_back(line);
        else if (!paragraphs.back().empty()) paragraphs.emplace_back();
    }
    if (paragraphs.back().empty()) paragraphs.pop_back();
    return paragraphs;
}

// "  TERM   text" starts an option, a line indented further goes on with its text.
void Options(const std::vector<std::string>& lines, std::ostream& out) {
    for (const std::string& line : lines) {
        if (line.rfind("   ", 0) == 0) {
            out << Roff(Trimmed(line)) << "\n";
            continue;
        }
        const std::string entry = Trimmed(line);
        const std::size_t gap = entry.find("  ");
        out << ".TP\n.B " << Roff(entry.substr(0, gap)) << "\n" << Roff(Trimmed(entry.substr(gap))) << "\n";
    }
}

std::string Page() {
    std::ostringstream out;
    std::string version = VersionText();
    version.pop_back();  // its line break
    out << ".TH KELVO 1 \"\" \"" << Roff(version) << "\" \"User Commands\"\n"
        << ".SH NAME\nkelvo \\- " << Roff(KELVO_SUMMARY) << "\n";
    const auto paragraphs = Paragraphs(HelpText());
    out << ".SH SYNOPSIS\n.nf\n";
    for (std::string line : paragraphs.front()) {
        if (line.rfind("usage:", 0) == 0) line.erase(0, 6);
        out << Roff(Trimmed(line)) << "\n";
    }
    out << ".fi\n.SH DESCRIPTION\n";
    bool options = false;
    for (std::size_t i = 1; i < paragraphs.size(); ++i) {
        const std::vector<std::string>& p = paragraphs[i];
        if (p.front().rfind("  ", 0) == 0) {
            if (!options) out << ".SH OPTIONS\n";
            options = true;
            Options(p, out);
            continue;
        }
        std::string text;
        for (const std::string& line : p) text += (text.empty() ? "" : " ") + line;
        const std::string exit = "Exit status: ";
        if (text.rfind(exit, 0) == 0) out << ".SH EXIT STATUS\n" << Roff(text.substr(exit.size())) << "\n";
        else out << (i > 1 ? ".PP\n" : "") << Roff(text) << "\n";
    }
    out << ".SH SEE ALSO\nThe language guide, kelvo/language.md, and the example scripts, kelvo/examples/, "
           "in the data folder where Kelvo is installed (such as /usr/share).\n";
    return out.str();
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_manpage FILE\n");
        return 2;
    }
    std::ofstream file(argv[1], std::ios::binary);
    file << Page();
    if (!file.flush()) {
        std::fprintf(stderr, "make_manpage: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
