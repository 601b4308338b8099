// The four forms of the answer ladder that the pet, heaven and divine-beast screens are built on, named as
// those screens name them. Each is a preset of AnswerPolicy's fields, nothing more:
//
//     answers().setPolicy(ladder::formB());
//
// A: the common form. B: as A, and a transport failure that took an open message's place offers to send
// the head again. C: a cleared success flag is a transport failure too, the queue waits for the close, and
// while an error is open later errors show nothing. D: the queue waits for the close.
// The answers of actions applied before they were sent are AnswerPolicy::errorsOnly() in A, B and D; in C
// they keep C's differences too (formCApplied): a cleared success flag fails, the queue waits for the close,
// and a later error adds nothing.
#pragma once

#include "Common/AnswerLadder.h"

namespace ladder {

inline AnswerPolicy formA() {
    return {};
}

inline AnswerPolicy formB() {
    return {.retryWhenChained = true};
}

inline AnswerPolicy formC() {
    return {.clearedFlagFails = true, .emptyQueueAtOnce = false, .meeting = AnswerPolicy::Meeting::Once};
}

inline AnswerPolicy formCApplied() {
    AnswerPolicy policy = formC();
    policy.rs2IsSuccess = true;
    return policy;
}

inline AnswerPolicy formD() {
    return {.emptyQueueAtOnce = false};
}

}  // namespace ladder
