// Calculated fields. The calculation order (CalcOrderGet and its kin) is declared in the model's upcalls.h.
#pragma once

#include "plugin/core/model/upcalls.h"

namespace folivo::forms {

/// Runs each calculate script once, in the document's order. Does nothing during another pass, or while scripts or
/// either of the two switches are off.
void FormRecalculate(ModelDoc doc);

/// The application's switch.
bool AppGetAutoCalc();
void AppSetAutoCalc(bool on);
/// The document's switch. A document that is not open has it on.
bool DocGetCalculate(ModelDoc doc);
void DocSetCalculate(ModelDoc doc, bool on);

/// The document's switch is off for as long as it lives.
class [[nodiscard]] CalculationPause {
public:
    explicit CalculationPause(ModelDoc doc) : doc_(doc), wasOn_(DocGetCalculate(doc)) { DocSetCalculate(doc, false); }
    CalculationPause(const CalculationPause&) = delete;
    CalculationPause& operator=(const CalculationPause&) = delete;
    ~CalculationPause() {
        Try([this] { DocSetCalculate(doc_, wasOn_); });
    }

private:
    ModelDoc doc_;
    bool wasOn_;
};

}  // namespace folivo::forms
