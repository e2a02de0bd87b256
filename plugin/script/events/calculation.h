// Calculated fields. The calculation order (CalcOrderGet and its kin) is declared in the model's upcalls.h.
#pragma once

#include "plugin/core/model/upcalls.h"
#include "plugin/fields/upcalls.h"

namespace folivo::forms {

// DocGetCalculate, DocSetCalculate and FormRecalculate are declared in plugin/fields/upcalls.h, for the fields.

/// The application's switch.
bool AppGetAutoCalc();
void AppSetAutoCalc(bool on);

/// The document's switch is off for as long as it lives.
class [[nodiscard]] CalculationPause {
public:
    explicit CalculationPause(ModelDoc doc) : doc_(doc), wasOn_(DocGetCalculate(doc)) { DocSetCalculate(doc, false); }
    CalculationPause(const CalculationPause&) = delete;
    CalculationPause& operator=(const CalculationPause&) = delete;
    ~CalculationPause() {
        BestEffort([this] { DocSetCalculate(doc_, wasOn_); });
    }

private:
    ModelDoc doc_;
    bool wasOn_;
};

}  // namespace folivo::forms
