// Lines of content whose format does or does not fit its operands: CASE picks one, and only the first compiles.
#include "plugin/fields/appearance/emitter.h"

namespace folivo::forms {

void Emit(AppearCtx& ctx, Fixed width, int32_t count, Atom font) {
#if CASE == 0
    AppearEmit(ctx, "%f w %d %n %s %c 100%%", width, count, font, "(raw)", std::string{"x"});
#elif CASE == 1
    // A number of the wrong kind.
    AppearEmit(ctx, "%f w", count);
#elif CASE == 2
    // An operand too many.
    AppearEmit(ctx, "%f w", width, width);
#elif CASE == 3
    // An operand too few.
    AppearEmit(ctx, "%f %f m", width);
#endif
    static_cast<void>(width), static_cast<void>(count), static_cast<void>(font);
}

}  // namespace folivo::forms
