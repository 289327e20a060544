// What one event of the window runs (the start of the main program, a mouse press or move, a key
// press, a timer tick), as a value that runs in parts: when a line trap stops the script in the
// middle, the event is run on later from where it stopped, or from a copy kept earlier.
#pragma once

#include <cstdint>

struct ScriptEvent {
    enum class Kind : uint8_t { Start, MouseDown, MouseMove, Key, Tick };
    Kind kind = Kind::Start;
    unsigned held = 0;  // MouseDown: the buttons held (MouseButtons), the pressed one among them
    int16_t x = 0, y = 0;
    uint16_t key = 0;  // Key: the Windows virtual-key code
};

class EventRun {
public:
    explicit EventRun(const ScriptEvent& event) : event_(event) {}
    // Runs the event from where it is to its end. When a line throws (an error, or a trap or hook
    // that stops the script), the event stays where the script stopped: a section keeps the line
    // it returns to and its budget (SectionLinesLeft), so that RunOn goes on from NextLine.
    void RunOn();
    const ScriptEvent& Event() const { return event_; }
    // The handler label of the section running, or -1 for the main program (or nothing yet).
    int SectionLabel() const { return inSection_ ? label_ : -1; }

private:
    // What comes next. First: the event's own start. Left: a press's right section (its left one
    // is done). Right, Section: what follows the section. Resume: the resumption of a main program
    // halted by "stop". Main: the main program. Done: nothing.
    enum class Step : uint8_t { First, Left, Right, Section, Resume, Main, Done };
    // Enters the section of handler label `label` from `entry`, unless it lies past the script.
    void Enter(int label, int32_t entry);
    void RunSectionOn();
    Step AfterSection() const;

    ScriptEvent event_;
    Step step_ = Step::First;
    bool inSection_ = false;
    int label_ = -1;
    int32_t returnLine_ = 0;  // NextLine as the section found it
};
