// The automation object "Fields".
#pragma once

#include <map>

#include "plugin/exchange/automation/automation_object.h"
#include "sdk/types.h"

namespace folivo::forms {

/// One "Field" for each full name that the window's document had when this was made. Only its own Add and Remove
/// change that. Once the document has closed, every member fails.
class FieldsObject final : public AutomationObject {
public:
    explicit FieldsObject(ViewDoc window);

    static const automation::Class& Description();

    /// What the members that work on the whole document get.
    ViewDoc subject() const { return window_; }

private:
    /// By the bytes of the full names.
    using Map = std::map<std::string, automation::Ref, std::less<>>;

    void Run(const std::function<void()>& member) override;
    /// The object for the node's full name, made unless there is one.
    automation::Ref Enter(FieldNode node);
    /// Fails with ElementNotFound.
    Map::const_iterator Find(const Bstr& name) const;

    automation::Ref Item(const Bstr& name) const;
    int32_t Count() const;
    automation::Enumerator NewEnum() const;
    automation::Ref Add(const Bstr& name, const Bstr& type, int16_t page, float left, float top, float right,
                        float bottom);
    void Remove(const Bstr& name);

    ViewDoc window_;
    Map fields_;
};

}  // namespace folivo::forms
