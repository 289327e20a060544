// The events' steps, in the order in which the window's handlers take them: a mouse press runs the
// left section, then the right one, then resumes a halted main program; a key press its section,
// then the resumption; a move or a tick only its section.
#include "events/EventRun.h"

#include "Unit5.h"
#include "events/Sections.h"
#include "interpreter/LineTrap.h"
#include "interpreter/Runner.h"

void EventRun::Enter(int label, int32_t entry) {
    label_ = label;
    inSection_ = ::EnterSection(entry, returnLine_);
}

// A section stopped in the middle goes on with the budget that it had left.
void EventRun::RunSectionOn() {
    RunSectionLines(returnLine_);
    inSection_ = false;
}

EventRun::Step EventRun::AfterSection() const {
    switch (event_.kind) {
    case ScriptEvent::Kind::MouseDown: return step_ == Step::Left ? Step::Left : Step::Resume;
    case ScriptEvent::Kind::Key: return Step::Resume;
    default: return Step::Done;
    }
}

void EventRun::RunOn() {
    while (step_ != Step::Done) {
        if (inSection_) {
            RunSectionOn();
            step_ = AfterSection();
            continue;
        }
        switch (step_) {
        case Step::First:
            switch (event_.kind) {
            case ScriptEvent::Kind::Start:
                BufferMode = false;  // the start shows the screen: drawing goes to it until "buffer" says otherwise
                ScanHandlerLabels();
                NextLine = 0;
                Running = true;
                step_ = Step::Main;
                break;
            case ScriptEvent::Kind::MouseDown:
                Registers[5] = event_.x;
                Registers[6] = event_.y;
                step_ = Step::Left;
                if ((event_.held & LeftButton) && LeftClickSectionOn()) Enter(LeftClickLabel, LeftClickEntry);
                break;
            case ScriptEvent::Kind::MouseMove:
                step_ = MouseMoveHook ? Step::Section : Step::Done;
                if (!MouseMoveHook) break;
                Registers[5] = event_.x;
                Registers[6] = event_.y;
                if (MouseMoveSectionOn()) Enter(MouseMoveLabel, MouseMoveEntry);
                break;
            case ScriptEvent::Kind::Key:
                Registers[2] = event_.key;
                step_ = Step::Section;
                if (KeySectionOn()) Enter(KeyLabel, KeyEntry);
                break;
            case ScriptEvent::Kind::Tick:
                step_ = Step::Section;
                if (TimerSectionOn()) Enter(TimerLabel, TimerEntry);
                break;
            }
            break;
        case Step::Left:
            step_ = Step::Right;
            if ((event_.held & RightButton) && RightClickSectionOn()) Enter(RightClickLabel, RightClickEntry);
            break;
        case Step::Right:
        case Step::Section: step_ = AfterSection(); break;
        case Step::Resume:  // a main program that "stop" halted goes on; a running one is left alone
            step_ = Running ? Step::Done : Step::Main;
            Running = true;
            break;
        case Step::Main:
            RunMain();
            step_ = Step::Done;
            break;
        case Step::Done: break;
        }
    }
}
