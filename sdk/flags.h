#pragma once

#include <initializer_list>
#include <type_traits>

namespace folivo {

/// A word of the bits that the enumeration `Bit` names. Bits without a name are kept.
template <class Bit>
class Flags {
public:
    using Word = std::underlying_type_t<Bit>;

    constexpr Flags() = default;
    constexpr Flags(Bit bit) : word_(static_cast<Word>(bit)) {}
    constexpr Flags(std::initializer_list<Bit> bits) {
        for (Bit bit : bits) set(bit);
    }
    static constexpr Flags FromWord(Word word) { return static_cast<Bit>(word); }

    constexpr Word word() const { return word_; }
    constexpr bool empty() const { return word_ == 0; }
    /// Whether all of `bits` are set.
    constexpr bool has(Flags bits) const { return (word_ & bits.word_) == bits.word_; }
    constexpr bool hasAny(Flags bits) const { return (word_ & bits.word_) != 0; }

    constexpr Flags with(Flags bits, bool on = true) const {
        return FromWord(static_cast<Word>(on ? word_ | bits.word_ : word_ & ~bits.word_));
    }
    constexpr Flags without(Flags bits) const { return with(bits, false); }
    constexpr void set(Flags bits, bool on = true) { *this = with(bits, on); }
    constexpr void clear(Flags bits) { set(bits, false); }

    constexpr Flags& operator|=(Flags other) { return *this = with(other); }
    friend constexpr Flags operator|(Flags a, Flags b) { return a.with(b); }
    friend constexpr Flags operator&(Flags a, Flags b) { return FromWord(static_cast<Word>(a.word_ & b.word_)); }
    friend constexpr Flags operator^(Flags a, Flags b) { return FromWord(static_cast<Word>(a.word_ ^ b.word_)); }
    friend constexpr bool operator==(Flags, Flags) = default;

private:
    Word word_ = 0;
};

}  // namespace folivo
