// Functions whose owners are not written yet, each with the least behaviour that lets its callers run.

namespace folivo::forms {}  // namespace folivo::forms
