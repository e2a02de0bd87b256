// The ready-made formats, checks and calculations that the Field Properties dialog writes into forms.
//
// A keystroke function lets through whatever could still become a good value, and judges the whole value when it is
// committed. The empty text is always good. Messages are in ZVStr<language>.js.
(() => {
    "use strict";

    // ---- Refusing

    /** For a language without a strings file, the message is just its particulars. */
    function message(id, ...particulars) {
        return id in globalThis ? util.printf(globalThis[id], ...particulars) : particulars.join(": ");
    }

    /** The event's field. The dialog checks default values without one. */
    function targetField() {
        return Object.prototype.toString.call(event.target) === "[object Field]" ? event.target : null;
    }

    function refuse(id, ...expected) {
        event.rc = false;
        const field = targetField();
        const subject = field ? message("IDS_SUBJECT_FIELD", field.name) : message("IDS_SUBJECT_NO_FIELD");
        app.alert(message(id, subject, ...expected));
    }

    /** Asks `couldBecomeGood` about the text that a keystroke would leave, and hands a finished text to `commit`. */
    function keystroke(couldBecomeGood, commit) {
        const { value, change, selStart, selEnd } = event;
        if (event.willCommit) {
            if (value.trim() !== "") commit(value.trim());
        } else if (change !== "" && !couldBecomeGood((value.slice(0, selStart) + change + value.slice(selEnd)).trim())) {
            event.rc = false;
            app.beep(0);
        }
    }

    // ---- Numbers
    //
    // Whatever the separator style, a number is stored plainly, as 1234.5, so that scripts and servers can read it.

    const PLAIN_NUMBER = /^[+-]?(\d+\.?\d*|\.\d+)(e[+-]?\d+)?$/i;

    const SEPARATOR_STYLES = [
        { partial: /^[+-]?[\d,]*\.?\d*$/, whole: /^[+-]?\d{1,3}(,\d{3})+(\.\d*)?$/, thousands: ",", decimal: "." },
        { partial: /^[+-]?\d*\.?\d*$/, whole: PLAIN_NUMBER, thousands: ",", decimal: "." },
        { partial: /^[+-]?[\d.]*,?\d*$/, whole: /^[+-]?(\d*|\d{1,3}(\.\d{3})+)(,\d*)?$/, thousands: ".", decimal: "," },
        { partial: /^[+-]?\d*[.,]?\d*$/, whole: /^[+-]?\d*,\d*$/, thousands: ".", decimal: "," },
    ];

    const knownStyle = (style) => (style in SEPARATOR_STYLES ? style : 0);

    /** The plain form of a number that is plain already or written in the style; else null. */
    function plainNumber(text, style) {
        if (PLAIN_NUMBER.test(text)) return text;
        const { whole, thousands, decimal } = SEPARATOR_STYLES[knownStyle(style)];
        const plain = text.replaceAll(thousands, "").replace(decimal, ".");
        return whole.test(text) && PLAIN_NUMBER.test(plain) ? plain : null;
    }

    /** NaN for what is no number. Values that did not come through a keystroke function may be in any style. */
    function toNumber(value, style = 0) {
        const text = String(value).trim();
        return Number(plainNumber(text, style) ?? plainNumber(text, 0) ?? plainNumber(text, 2) ?? NaN);
    }

    /** Without the noise of binary fractions: 0.1 + 0.2 is 0.3. */
    const tidy = (number) => Number(number.toPrecision(15));

    /** The rounded digits, and whether they still stand for a negative number. */
    function rounded(number, decimals, style) {
        const digits = util.printf(`%,${knownStyle(style)}.${Math.trunc(decimals) || 0}f`, Math.abs(number));
        return { digits, negative: number < 0 && /[1-9]/.test(digits) };
    }

    /** A colour of the author's own stays until a negative number comes. */
    function showInRed(red) {
        const RED = ["RGB", 1, 0, 0];
        const field = targetField();
        if (field && red !== (String(field.textColor) === String(RED))) field.textColor = red ? RED : ["G", 0];
    }

    const NEGATIVE_STYLES = [
        { write: (text) => `-${text}`, red: false },
        { write: (text) => text, red: true },
        { write: (text) => `(${text})`, red: false },
        { write: (text) => `(${text})`, red: true },
    ];

    function ZVNumber_Format(decimals, separatorStyle, negativeStyle, unused, currency = "", currencyFirst = true) {
        const number = toNumber(event.value, separatorStyle);
        const style = NEGATIVE_STYLES[negativeStyle] ?? NEGATIVE_STYLES[0];
        const { digits, negative } = rounded(number, decimals, separatorStyle);
        if (style.red) showInRed(negative);
        if (!Number.isFinite(number)) return;
        const amount = currencyFirst ? currency + digits : digits + currency;
        event.value = negative ? style.write(amount) : amount;
    }

    function ZVNumber_Keystroke(decimals, separatorStyle) {
        keystroke(
            (text) => SEPARATOR_STYLES[knownStyle(separatorStyle)].partial.test(text),
            (text) => {
                const plain = plainNumber(text, separatorStyle);
                if (plain !== null) event.value = plain;
                else refuse("IDS_EXPECTED_NUMBER", rounded(1234.56, decimals, separatorStyle).digits);
            });
    }

    function ZVPercent_Format(decimals, separatorStyle) {
        const number = toNumber(event.value, separatorStyle);
        if (!Number.isFinite(number)) return;
        const { digits, negative } = rounded(tidy(number * 100), decimals, separatorStyle);
        event.value = `${negative ? "-" : ""}${digits}%`;
    }

    const ZVPercent_Keystroke = ZVNumber_Keystroke;

    /** The bounds themselves are in the range. */
    function ZVRange_Validate(hasMinimum, minimum, hasMaximum, maximum) {
        if (event.value.trim() === "") return;
        const number = toNumber(event.value);
        if ((!hasMinimum || number >= minimum) && (!hasMaximum || number <= maximum)) return;
        if (hasMinimum && hasMaximum) refuse("IDS_EXPECTED_BETWEEN", minimum, maximum);
        else if (hasMinimum) refuse("IDS_EXPECTED_AT_LEAST", minimum);
        else refuse("IDS_EXPECTED_AT_MOST", maximum);
    }

    // ---- Dates and times

    /** An escaped character, or a run of one of util.printd's letters. */
    const DATE_FIELD = /\\[^]|([dmyHhMst])\1*/g;
    const WORD = /\p{L}+/gu;

    const TIME_FORMATS = ["HH:MM", "h:MM tt", "HH:MM:ss", "h:MM:ss tt"];
    const NUMBERED_DATE_FORMATS = [
        "m/d", "m/d/yy", "mm/dd/yy", "mm/yy", "d-mmm", "d-mmm-yy", "dd-mmm-yy", "yy-mm-dd", "mmm-yy", "mmmm-yy",
        "mmm d, yyyy", "mmmm d, yyyy", "m/d/yy h:MM tt", "m/d/yy HH:MM",
    ];

    /** As util.printd, which puts a blank before an hour of one digit. */
    function writeDate(format, date) {
        return format.replace(DATE_FIELD, (field, letter) => (letter ? util.printd(field, date).trim() : field[1]));
    }

    /** Which of `count` dates has a name, full or cut to no fewer than three letters, that is `word`; or -1. */
    function indexOfName(word, letter, count, dateAt) {
        return Array.from({ length: count }, (_, index) => dateAt(index)).findIndex((date) => {
            const [short, full] = [3, 4].map((length) => util.printd(letter.repeat(length), date).toLowerCase());
            return word === short || (word.length >= 3 && full.startsWith(word));
        });
    }

    /** What the words of a date say: `m`, the month, and `t`, "a" or "p". Null when one makes no sense. */
    function readWords(text, format) {
        const literals = format.replace(DATE_FIELD, (field, letter) => (letter ? " " : field[1])).toLowerCase();
        const parts = {};
        for (const word of text.toLowerCase().replace(/([ap])\.m\.?/, "$1m").match(WORD) ?? []) {
            const month = indexOfName(word, "m", 12, (index) => new Date(2000, index, 1));
            const weekday = indexOfName(word, "d", 7, (index) => new Date(2000, 0, index + 1));
            if (month >= 0) parts.m = month + 1;
            else if (/^[ap]m?$/.test(word)) parts.t = word[0];
            else if (weekday < 0 && !literals.match(WORD)?.includes(word)) return null;
        }
        return parts;
    }

    /** The format's fields that hold numbers. One that another follows at once has a fixed number of digits. */
    function numberFields(format) {
        const fields = [...format.matchAll(DATE_FIELD)].filter(([run, letter]) => letter && !/^(t|ddd)/.test(run));
        return fields.map(({ 0: run, 1: letter, index }, position) => ({
            key: letter === "H" ? "h" : letter,
            digits: fields[position + 1]?.index === index + run.length ? (run === "yyyy" ? 4 : 2) : Infinity,
        }));
    }

    /** Two digits are a year from 1950 to 2049. */
    function fullYear(digits) {
        if (digits.length > 2) return digits.length === 4 ? Number(digits) : NaN;
        return Number(digits) + (digits < 50 ? 2000 : 1900);
    }

    function hourOfDay(hour, half) {
        if (!half) return hour;
        return hour >= 1 && hour <= 12 ? (hour % 12) + (half === "p" ? 12 : 0) : NaN;
    }

    /**
     * The Date that `text` stands for, or null. The format gives the order of the numbers, whatever separates them.
     * The month may be a name, and a year or time at the end may be left out.
     */
    function ZVParseDateEx(text, format) {
        [text, format] = [String(text), String(format)];
        const parts = readWords(text, format);
        const numbers = text.match(/\d+/g);
        if (!parts || (!numbers && !parts.m)) return null;

        for (const { key, digits } of numberFields(format)) {
            if (key in parts) continue;
            const number = numbers?.shift();
            if (number === undefined && (key === "d" || key === "m")) return null;
            if (number?.length > digits) numbers.unshift(number.slice(digits));
            if (number !== undefined) parts[key] = number.slice(0, digits);
        }
        if (numbers?.length > 0) return null;

        const { y, m = 1, d = 1, h = 0, M = 0, s = 0, t } = parts;
        const hour = hourOfDay(Number(h), t);
        const date = new Date(2000, 0, 1, hour, M, s);
        date.setFullYear(y === undefined ? new Date().getFullYear() : fullYear(y), m - 1, d);
        const exists = date.getMonth() === m - 1 && date.getDate() === Number(d) && hour < 24 && M < 60 && s < 60;
        return exists ? date : null;
    }

    function ZVDate_FormatEx(format) {
        const date = ZVParseDateEx(event.value, format);
        if (date) event.value = writeDate(format, date);
    }

    function ZVDate_KeystrokeEx(format) {
        keystroke(() => true, (text) => ZVParseDateEx(text, format) || refuse("IDS_EXPECTED_DATE", format));
    }

    const numberedDateFormat = (index) => NUMBERED_DATE_FORMATS[index] ?? NUMBERED_DATE_FORMATS[1];
    const ZVDate_Format = (index) => ZVDate_FormatEx(numberedDateFormat(index));
    const ZVDate_Keystroke = (index) => ZVDate_KeystrokeEx(numberedDateFormat(index));

    const timeFormat = (index) => TIME_FORMATS[index] ?? TIME_FORMATS[1];
    const parseTime = (text) => (/^\s*\d/.test(text) ? ZVParseDateEx(text, "H:MM:ss") : null);

    function ZVTime_Format(index) {
        const time = parseTime(event.value);
        if (time) event.value = writeDate(timeFormat(index), time);
    }

    function ZVTime_Keystroke(index) {
        keystroke(
            (text) => /^[\d:. ]*([ap]\.?(m\.?)?)?$/i.test(text),
            (text) => parseTime(text) || refuse("IDS_EXPECTED_TIME", timeFormat(index)));
    }

    // ---- Zip codes, phone numbers and social security numbers

    /** The masks of util.printx that each kind may fill, the longest first. */
    const SPECIAL_MASKS = [["99999"], ["99999-9999"], ["(999) 999-9999", "999-9999"], ["999-99-9999"]];
    const SPECIAL_CHARACTERS = /^[\d ().-]*$/;

    const specialMasks = (index) => SPECIAL_MASKS[index] ?? SPECIAL_MASKS[0];
    const countDigits = (text) => text.replace(/\D/g, "").length;

    function maskFor(text, index) {
        return SPECIAL_CHARACTERS.test(text) && specialMasks(index).find((mask) => countDigits(mask) === countDigits(text));
    }

    function ZVSpecial_Format(index) {
        const mask = maskFor(event.value, index);
        if (mask) event.value = util.printx(mask, event.value);
    }

    function ZVSpecial_Keystroke(index) {
        const [longest] = specialMasks(index);
        keystroke(
            (text) => SPECIAL_CHARACTERS.test(text) && countDigits(text) <= countDigits(longest),
            (text) => maskFor(text, index) || refuse("IDS_EXPECTED_PATTERN", longest));
    }

    // ---- Lists of fields. `this` is the calling script's document.

    /** A parent's name stands for the fields under it, and a name that no field has for none. */
    function fieldsNamed(doc, names) {
        const list = Array.isArray(names) ? names : String(names).split(",");
        return list.flatMap((name) => doc.getField(name)?.getArray() ?? []);
    }

    const sum = (numbers) => numbers.reduce((a, b) => a + b);
    const OPERATIONS = {
        SUM: sum,
        PRD: (numbers) => numbers.reduce((a, b) => a * b),
        AVG: (numbers) => sum(numbers) / numbers.length,
        MIN: (numbers) => numbers.reduce((a, b) => Math.min(a, b)),
        MAX: (numbers) => numbers.reduce((a, b) => Math.max(a, b)),
    };

    /** A field that is empty, or holds no number, counts as 0. */
    function ZVSimple_Calculate(operation, names) {
        const numbers = fieldsNamed(this, names).map((field) => toNumber(field.value) || 0);
        event.value = numbers.length > 0 ? tidy(OPERATIONS[operation](numbers)) : 0;
    }

    /** Once the event's field is signed, makes "ALL" other fields read-only, "THESE" only, or all "EXCEPT" these. */
    function ZVSignature_Format(choice, names) {
        const signature = targetField();
        if (!signature || signature.value === "") return;
        const listed = new Set(fieldsNamed(this, names).map((field) => field.name));
        for (let index = 0, count = this.numFields; index < count; ++index) {
            const name = this.getNthFieldName(index);
            const locks = choice === "ALL" || listed.has(name) === (choice === "THESE");
            const field = locks && name !== signature.name ? this.getField(name) : null;
            if (field && !field.readonly) field.readonly = true;
        }
    }

    Object.assign(globalThis, {
        ZVNumber_Format, ZVNumber_Keystroke, ZVPercent_Format, ZVPercent_Keystroke, ZVRange_Validate,
        ZVDate_FormatEx, ZVDate_KeystrokeEx, ZVDate_Format, ZVDate_Keystroke, ZVParseDateEx,
        ZVTime_Format, ZVTime_Keystroke, ZVSpecial_Format, ZVSpecial_Keystroke,
        ZVSimple_Calculate, ZVSignature_Format,
    });
})();
