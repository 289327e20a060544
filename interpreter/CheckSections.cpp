// The section rule of the check. A handler section runs at most as many lines as stand from its
// entry to the end of the script, "end" not counted; a jump back can leave it too few to reach an
// "end", and the section then stops wherever its lines run out.
#include <algorithm>
#include <climits>
#include <deque>

#include "interpreter/CheckContext.h"
#include "interpreter/CommandTable.h"

namespace {
constexpr int32_t Far = INT32_MAX / 2;

// Where a line may go next: the line after it, a jump's target, or both.
struct Next {
    int32_t To[2];
    int count;
};

class Flow {
public:
    explicit Flow(CheckContext& c) : n_(c.Count()), next_(n_), end_(n_) {
        for (int32_t i = 0; i < n_; ++i) {
            const CommandId cmd = c.Cmd(i);
            end_[i] = cmd == CommandId::End;
            next_[i] = {{i + 1, 0}, 1};
            const CommandEntry& command = CommandOf(cmd);
            if (!c.Runs(i) || command.Label == 0) continue;
            const int32_t label = c.Script.FindLabelLine(c.Line(i).Args[command.Label - 1].Text);
            if (label < 0) continue;
            next_[i] = cmd == CommandId::Goto ? Next{{label + 1, 0}, 1} : Next{{i + 1, label + 1}, 2};
        }
    }

    // For each line, the fewest lines a section runs from it on to an "end" (0 at an "end" itself)
    // or past the last line: a search backwards from those, each line costing one.
    std::vector<int32_t> ToFinish() const {
        std::vector<std::vector<int32_t>> before(n_);
        for (int32_t i = 0; i < n_; ++i)
            for (int k = 0; k < next_[i].count; ++k)
                if (next_[i].To[k] < n_) before[next_[i].To[k]].push_back(i);
        std::vector<int32_t> cost(n_, Far);
        std::deque<int32_t> queue;
        for (int32_t i = 0; i < n_; ++i)
            if (end_[i]) cost[i] = 0, queue.push_back(i);
        for (int32_t i = 0; i < n_; ++i)
            if (!end_[i] &&
                std::any_of(next_[i].To, next_[i].To + next_[i].count, [this](int32_t to) { return to >= n_; }))
                cost[i] = 1, queue.push_back(i);
        while (!queue.empty()) {
            const int32_t i = queue.front();
            queue.pop_front();
            for (const int32_t from : before[i])
                if (!end_[from] && cost[from] == Far) cost[from] = cost[i] + 1, queue.push_back(from);
        }
        return cost;
    }

    // For each line, the fewest lines a section entered at `entry` runs up to and with that line.
    std::vector<int32_t> FromEntry(int32_t entry) const {
        std::vector<int32_t> cost(n_, Far);
        std::deque<int32_t> queue{entry};
        cost[entry] = 1;
        while (!queue.empty()) {
            const int32_t i = queue.front();
            queue.pop_front();
            if (end_[i]) continue;
            for (int k = 0; k < next_[i].count; ++k) {
                const int32_t to = next_[i].To[k];
                if (to < n_ && cost[to] == Far) cost[to] = cost[i] + 1, queue.push_back(to);
            }
        }
        return cost;
    }

    int32_t Lines() const { return n_; }
    const Next& After(int32_t line) const { return next_[line]; }

private:
    int32_t n_;
    std::vector<Next> next_;
    std::vector<char> end_;
};
}  // namespace

void CheckSections(CheckContext& c) {
    const Flow flow(c);
    const int32_t n = flow.Lines();
    std::vector<int32_t> toFinish;
    std::vector<char> told(n);
    for (int h = 0; h < HandlerLabelCount; ++h) {
        const int32_t entry = c.Script.LastHandlerLabelLine(h) + 1;
        if (entry <= 0 || entry >= n) continue;
        if (toFinish.empty()) toFinish = flow.ToFinish();
        const int32_t budget = n - entry;
        const std::vector<int32_t> reached = flow.FromEntry(entry);
        for (int32_t line = 0; line < n; ++line) {
            if (told[line] || reached[line] > budget || c.Cmd(line) == CommandId::End) continue;
            const Next& after = flow.After(line);
            const int32_t target = after.To[after.count - 1];
            if (after.count == 1 && target == line + 1) continue;  // no jump
            if (target >= n || reached[line] + toFinish[target] <= budget) continue;
            told[line] = true;
            c.AddAt(
                line, CommandOf(c.Cmd(line)).Label - 1,
                "the " + Quoted(HandlerLabelTexts[h]) + " section runs at most " + std::to_string(budget) +
                    " lines, from its label to the end of the script: after this jump it runs out before any \"end\"");
        }
    }
}
