#include "platform/report/sequence.h"

namespace report {

Sequence::Sequence() : part_(detail.subReport({0, 0, contentWidth, 0})) {
    // A band without height, to learn of each new run and leave `onStart` to the owner.
    addBand(0).onFormat = [this] { nextStep_ = 0; };
    detail.onFormat = [this] { showNextPart(); };
}

void Sequence::showNextPart() {
    part_.setReport(nullptr);
    while (!part_.report() && nextStep_ < steps_.size() && !isCancelled())
        part_.setReport(steps_[nextStep_++]());
    if (part_.report())
        detail.printAgain();
}

}  // namespace report
