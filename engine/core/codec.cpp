/*
 * Turns a Variant into bytes and back: a one-byte tag, then a payload whose shape the tag decides.
 * encode_value_into runs an Encoder that recurses through containers and appends to the caller's
 * buffer; decode_value runs a Decoder that walks a span with one cursor, pos_, and must finish
 * exactly at its end. The two value() methods mirror one another, so a change to the bytes in one
 * needs the same change in the other. A failure travels up the recursion as a false return, with
 * its text kept in error. WIRE mode refuses records on both sides and limits how many new names
 * decoding may intern.
 */
#include "engine/core/codec.h"

#include <atomic>
#include <cstring>

#include "engine/core/class_info.h"
#include "engine/core/log.h"
#include "engine/core/name_intern.h"

namespace eng {

namespace {

// Tags on the wire and in files; fixed forever (value_codec.md), independent of Variant's order.
enum Tag : uint8_t {
    // The numbers also index the table in type_of(), so a new tag goes just before TAG_COUNT and
    // gets its table entry at the same position. Renumbering one would make bytes already written
    // decode as another kind.
    TAG_NIL = 0,
    TAG_BOOL = 1,
    TAG_INT = 2,
    TAG_FLOAT = 3,
    TAG_STRING = 4,
    TAG_STRING_NAME = 5,
    TAG_VECTOR2 = 6,
    TAG_VECTOR2I = 7,
    TAG_RECT2 = 8,
    TAG_COLOR = 9,
    TAG_PACKED_BYTE_ARRAY = 10,
    TAG_PACKED_VECTOR2_ARRAY = 11,
    TAG_ARRAY = 12,
    TAG_DICTIONARY = 13,
    TAG_OBJECT = 14,  // only inside a container type: objects themselves are written as nil
    TAG_RECORD = 15,
    TAG_COUNT = 16
};

// Only typed containers go through this mapping, to write their element, key or value type;
// Encoder::value() names its tags directly. A new Variant kind needs a case in both places, or
// here it falls to the default and is written as nil.
constexpr Tag tag_of(Variant::Type t) {
    switch (t) {
        case Variant::NIL: return TAG_NIL;
        case Variant::BOOL: return TAG_BOOL;
        case Variant::INT: return TAG_INT;
        case Variant::FLOAT: return TAG_FLOAT;
        case Variant::STRING: return TAG_STRING;
        case Variant::STRING_NAME: return TAG_STRING_NAME;
        case Variant::VECTOR2: return TAG_VECTOR2;
        case Variant::VECTOR2I: return TAG_VECTOR2I;
        case Variant::RECT2: return TAG_RECT2;
        case Variant::COLOR: return TAG_COLOR;
        case Variant::PACKED_BYTE_ARRAY: return TAG_PACKED_BYTE_ARRAY;
        case Variant::PACKED_VECTOR2_ARRAY: return TAG_PACKED_VECTOR2_ARRAY;
        case Variant::ARRAY: return TAG_ARRAY;
        case Variant::DICTIONARY: return TAG_DICTIONARY;
        case Variant::OBJECT: return TAG_OBJECT;
        case Variant::RECORD: return TAG_RECORD;
        default: return TAG_NIL;
    }
}

// Inverse of tag_of(), by position: entry 4 is STRING because TAG_STRING is 4. There is no bounds
// check, so the caller must first refuse a tag of TAG_COUNT or more, as Decoder::container_type()
// does.
constexpr Variant::Type type_of(uint8_t tag) {
    constexpr Variant::Type types[TAG_COUNT] = {Variant::NIL,
                                                Variant::BOOL,
                                                Variant::INT,
                                                Variant::FLOAT,
                                                Variant::STRING,
                                                Variant::STRING_NAME,
                                                Variant::VECTOR2,
                                                Variant::VECTOR2I,
                                                Variant::RECT2,
                                                Variant::COLOR,
                                                Variant::PACKED_BYTE_ARRAY,
                                                Variant::PACKED_VECTOR2_ARRAY,
                                                Variant::ARRAY,
                                                Variant::DICTIONARY,
                                                Variant::OBJECT,
                                                Variant::RECORD};
    return types[tag];
}

// Holds a reference to the output buffer, so the buffer must outlive it. A failure can leave a
// half-written value behind; encode_value_into() cuts that off.
class Encoder {
public:
    Encoder(CodecMode mode, std::vector<uint8_t>& out) : mode_(mode), out_(out) {}
    std::string error;

    // Writes the tag and then the payload. An INT of 5 gives nine bytes: 2, then 5 and seven
    // zeros. depth is 0 for the outermost value and grows by one per container or record; plain
    // values never check it.
    bool value(const Variant& v, int depth) {
        switch (v.get_type()) {
            case Variant::NIL:
            // An object reference becomes a plain nil, so after a round trip it cannot be told
            // from a value that was nil to begin with.
            case Variant::OBJECT: u8(TAG_NIL); return true;
            case Variant::BOOL:
                u8(TAG_BOOL);
                u8(v.as_bool() ? 1 : 0);
                return true;
            case Variant::INT:
                u8(TAG_INT);
                // The cast to unsigned keeps the two's complement bits: -1 goes out as eight 0xff
                // bytes and the decoder's cast back gives -1 again.
                u64(static_cast<uint64_t>(v.as_int()));
                return true;
            case Variant::FLOAT:
                u8(TAG_FLOAT);
                f64(v.as_float());
                return true;
            case Variant::STRING: u8(TAG_STRING); return text(*v.get_if<std::string>());
            case Variant::STRING_NAME: u8(TAG_STRING_NAME); return text(v.get_if<StringName>()->str());
            case Variant::VECTOR2: {
                Vector2 p = v.as_vector2();
                u8(TAG_VECTOR2);
                f64(p.x);
                f64(p.y);
                return true;
            }
            case Variant::VECTOR2I: {
                Vector2i p = v.as_vector2i();
                u8(TAG_VECTOR2I);
                u64(static_cast<uint64_t>(p.x));
                u64(static_cast<uint64_t>(p.y));
                return true;
            }
            case Variant::RECT2: {
                Rect2 r = *v.get_if<Rect2>();
                u8(TAG_RECT2);
                // Position first, then size. The decoder fills d[0] to d[3] in this same order.
                for (double d : {r.position.x, r.position.y, r.size.x, r.size.y}) f64(d);
                return true;
            }
            case Variant::COLOR: {
                Color c = *v.get_if<Color>();
                u8(TAG_COLOR);
                for (double d : {c.r, c.g, c.b, c.a}) f64(d);
                return true;
            }
            case Variant::PACKED_BYTE_ARRAY: {
                const auto& b = *v.get_if<PackedByteArray>();
                u8(TAG_PACKED_BYTE_ARRAY);
                if (!count(b.size())) return false;
                out_.insert(out_.end(), b.begin(), b.end());
                return true;
            }
            case Variant::PACKED_VECTOR2_ARRAY: {
                const auto& a = *v.get_if<PackedVector2Array>();
                u8(TAG_PACKED_VECTOR2_ARRAY);
                if (!count(a.size())) return false;
                for (Vector2 p : a) {
                    f64(p.x);
                    f64(p.y);
                }
                return true;
            }
            case Variant::ARRAY: {
                // Checked before descending, because an array that holds itself would otherwise
                // recurse until the stack ran out.
                if (!enter(depth)) return false;
                Array a = v.as_array();
                u8(TAG_ARRAY);
                // The element type goes before the count even for an untyped array, where it is
                // one nil tag. An empty untyped array is therefore six bytes: array tag, nil tag,
                // four zero bytes of count.
                if (!container_type(a.element_type()) || !count(a.size())) return false;
                for (const Variant& e : a)
                    if (!value(e, depth + 1)) return false;
                return true;
            }
            case Variant::DICTIONARY: {
                if (!enter(depth)) return false;
                Dictionary d = v.as_dictionary();
                u8(TAG_DICTIONARY);
                if (!container_type(d.key_type()) || !container_type(d.value_type()) || !count(d.size()))
                    return false;
                // Pairs go out in the dictionary's own iteration order, key before value, with no
                // sorting.
                for (const KeyValue& kv : d)
                    if (!value(kv.key, depth + 1) || !value(kv.value, depth + 1)) return false;
                return true;
            }
            case Variant::RECORD: {
                // Refused before a byte of the record is written. container_type() makes the same
                // check, so an empty array typed as a record is refused on the wire too.
                if (mode_ == CodecMode::WIRE) return fail("records are not allowed in wire mode");
                if (!enter(depth)) return false;
                auto r = v.as_record();
                const ClassInfo& info = r->get_class_info();
                u8(TAG_RECORD);
                // The field count lets the decoder read a record whose class has since gained or
                // lost fields.
                if (!text(info.name().str()) || !count(info.fields().size())) return false;
                const void* self = r->reflected_self();
                // Each field carries its name, so the decoder matches by name and the order of
                // fields in the class may change. Renaming a field, however, cuts it off from data
                // already written.
                for (const FieldInfo& f : info.fields()) {
                    if (!text(f.name.str()) || !value(f.get(self), depth + 1)) return false;
                }
                return true;
            }
            case Variant::TYPE_MAX: break;
        }
        return fail("unknown value kind");
    }

private:
    CodecMode mode_;
    std::vector<uint8_t>& out_;

    // Keeps the first message and always returns false, so callers can write return fail(...) and
    // the innermost cause survives the unwinding.
    bool fail(std::string text) {
        if (error.empty()) error = std::move(text);
        return false;
    }
    // Containers may sit at depths 0 to 127, which makes 128 levels; a plain value inside the
    // innermost one is at depth 128 and still passes, since it never calls this.
    bool enter(int depth) {
        if (depth < CODEC_MAX_DEPTH) return true;
        return fail(strf("nesting deeper than %d levels (a container holding itself?)", CODEC_MAX_DEPTH));
    }
    void u8(uint8_t b) { out_.push_back(b); }
    // Low byte first by shifting, so the result does not depend on the machine's byte order: 258
    // becomes 2, 1, 0, 0.
    void u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void u64(uint64_t v) {
        for (int i = 0; i < 8; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void f64(double d) {
        uint64_t bits;
        // Copies the bit pattern rather than converting the number, so negative zero, infinities
        // and NaN bits are carried as they are.
        std::memcpy(&bits, &d, sizeof bits);
        u64(bits);
    }
    bool count(size_t n) {
        // Counts are 32 bits wide on the wire. Without this check the cast below would drop the
        // high bits and the entries that follow would no longer match their count.
        if (n > 0xffffffffull) return fail("a container or text longer than 4294967295 entries");
        u32(static_cast<uint32_t>(n));
        return true;
    }
    bool text(const std::string& s) {
        if (!count(s.size())) return false;
        out_.insert(out_.end(), s.begin(), s.end());
        return true;
    }
    // Writes nil for an untyped container, a bare tag for a plain type, and a tag plus class name
    // for a record type. Decoder::container_type() reads exactly these three forms.
    bool container_type(const ContainerType& t) {
        if (!t.is_typed()) {
            u8(TAG_NIL);
            return true;
        }
        if (t.type == Variant::RECORD) {
            if (mode_ == CodecMode::WIRE) return fail("records are not allowed in wire mode");
            u8(TAG_RECORD);
            return text(t.class_name.str());
        }
        u8(tag_of(t.type));
        return true;
    }
};

// New names WIRE decoding has interned in this run.
std::atomic<size_t>& wire_names_made() {
    // Shared by all decoders and never lowered: names from a message that is refused later on
    // still count, because they stay interned.
    static std::atomic<size_t> made{0};
    return made;
}

// Reads from a span it does not own, so the bytes must stay alive while it runs. pos_ never passes
// the end of the span, and left() relies on that to avoid wrapping below zero.
class Decoder {
public:
    Decoder(std::span<const uint8_t> bytes, CodecMode mode) : bytes_(bytes), mode_(mode) {}
    std::string error;

    bool value(Variant& out, int depth) {
        // Remembers where the tag stood, since reading it moves pos_ and the errors below should
        // point at the start of the value.
        size_t at = pos_;
        uint8_t tag;
        if (!u8(tag)) return false;
        switch (tag) {
            case TAG_NIL: out = Variant(); return true;
            case TAG_BOOL: {
                uint8_t b;
                if (!u8(b)) return false;
                // Strict on purpose of the format: true has one encoding only. The payload follows
                // the tag, hence at + 1 in the message.
                if (b > 1)
                    return fail(strf("bool byte %u at byte %zu is neither 0 nor 1", unsigned(b), at + 1));
                out = Variant(b == 1);
                return true;
            }
            case TAG_INT: {
                uint64_t v;
                if (!u64(v)) return false;
                out = Variant(static_cast<int64_t>(v));
                return true;
            }
            case TAG_FLOAT: {
                double d;
                if (!f64(d)) return false;
                out = Variant(d);
                return true;
            }
            case TAG_STRING: {
                std::string s;
                if (!text(s)) return false;
                out = Variant(std::move(s));
                return true;
            }
            case TAG_STRING_NAME: {
                std::string s;
                if (!text(s)) return false;
                // The test must come before StringName(s) below, which interns the text. Names
                // already known and the empty name cost nothing; with 65536 new ones made, the
                // next new name fails the whole message. FULL mode is not limited.
                if (mode_ == CodecMode::WIRE && !s.empty() && !detail::is_interned(s)) {
                    if (wire_names_made() >= CODEC_MAX_WIRE_NAMES)
                        return fail(strf("more than %zu new names came from the wire", CODEC_MAX_WIRE_NAMES));
                    ++wire_names_made();
                }
                out = Variant(StringName(s));
                return true;
            }
            case TAG_VECTOR2: {
                double x, y;
                if (!f64(x) || !f64(y)) return false;
                out = Variant(Vector2(x, y));
                return true;
            }
            case TAG_VECTOR2I: {
                uint64_t x, y;
                if (!u64(x) || !u64(y)) return false;
                out = Variant(Vector2i(static_cast<int64_t>(x), static_cast<int64_t>(y)));
                return true;
            }
            case TAG_RECT2: {
                double d[4];
                for (double& e : d)
                    if (!f64(e)) return false;
                out = Variant(Rect2(d[0], d[1], d[2], d[3]));
                return true;
            }
            case TAG_COLOR: {
                double d[4];
                for (double& e : d)
                    if (!f64(e)) return false;
                out = Variant(Color(d[0], d[1], d[2], d[3]));
                return true;
            }
            case TAG_PACKED_BYTE_ARRAY: {
                uint32_t n;
                // Once count() has passed, n bytes are known to remain, so both iterators below
                // stay within the span.
                if (!count(n, 1)) return false;
                PackedByteArray b(bytes_.begin() + static_cast<ptrdiff_t>(pos_),
                                  bytes_.begin() + static_cast<ptrdiff_t>(pos_ + n));
                pos_ += n;
                out = Variant(std::move(b));
                return true;
            }
            case TAG_PACKED_VECTOR2_ARRAY: {
                uint32_t n;
                // Sixteen bytes is two doubles. The check covers the whole array at once, which is
                // why the f64() results in the loop can be ignored.
                if (!count(n, 16)) return false;
                PackedVector2Array a(n);
                for (Vector2& p : a) {
                    f64(p.x);
                    f64(p.y);
                }
                out = Variant(std::move(a));
                return true;
            }
            case TAG_ARRAY: {
                if (!enter(depth, at)) return false;
                ContainerType et;
                uint32_t n;
                // One byte is the smallest element, a nil, so a count above the bytes left cannot
                // be honest and is refused here.
                if (!container_type(et) || !count(n, 1)) return false;
                Array a(et);
                for (uint32_t i = 0; i < n; ++i) {
                    size_t elem_at = pos_;
                    Variant e;
                    if (!value(e, depth + 1)) return false;
                    // The element is decoded in full first, then held against the declared type. A
                    // mismatch ends the decoding, unlike a mismatched record field, which is only
                    // logged.
                    if (!et.accepts(e))
                        return fail(strf("a %s at byte %zu in an array of %s", e.type_name(), elem_at,
                                         et.to_string().c_str()));
                    a.push_back(e);
                }
                out = Variant(a);
                return true;
            }
            case TAG_DICTIONARY: {
                if (!enter(depth, at)) return false;
                ContainerType kt, vt;
                uint32_t n;
                // A pair takes at least two bytes, one tag for the key and one for the value: a
                // count of 10 with 19 bytes left is refused.
                if (!container_type(kt) || !container_type(vt) || !count(n, 2)) return false;
                Dictionary d(kt, vt);
                for (uint32_t i = 0; i < n; ++i) {
                    size_t key_at = pos_;
                    Variant k, v;
                    if (!value(k, depth + 1)) return false;
                    size_t value_at = pos_;
                    if (!value(v, depth + 1)) return false;
                    if (!kt.accepts(k))
                        return fail(strf("a %s key at byte %zu in a dictionary with %s keys", k.type_name(),
                                         key_at, kt.to_string().c_str()));
                    if (!vt.accepts(v))
                        return fail(strf("a %s value at byte %zu in a dictionary of %s values", v.type_name(),
                                         value_at, vt.to_string().c_str()));
                    // A repeated key is an error instead of the last one winning, so the decoded
                    // dictionary has exactly n entries.
                    if (d.has(k)) return fail(strf("duplicate dictionary key at byte %zu", key_at));
                    d.set(k, v);
                }
                out = Variant(d);
                return true;
            }
            case TAG_RECORD: {
                if (mode_ == CodecMode::WIRE)
                    return fail(strf("records are not allowed in wire mode (byte %zu)", at));
                if (!enter(depth, at)) return false;
                std::string class_name;
                if (!text(class_name)) return false;
                const ClassInfo* info = find_record_class(class_name);
                if (!info)
                    return fail(strf("unregistered record class '%s' at byte %zu", class_name.c_str(), at));
                uint32_t n;
                // The smallest field is five bytes: a four-byte length for an empty name and a nil
                // tag. The count may differ from the number of fields the class has now.
                if (!count(n, 5)) return false;
                // Starts from a freshly created record, so fields that the bytes do not mention
                // keep the values it was created with.
                std::shared_ptr<Record> r = info->create_record();
                void* self = r->reflected_self();
                for (uint32_t i = 0; i < n; ++i) {
                    std::string field;
                    Variant v;
                    // The value is read before the field is looked up, because pos_ has to move
                    // past it even when the class has no such field.
                    if (!text(field) || !value(v, depth + 1)) return false;
                    // Fields a later version dropped are skipped; a wrong kind keeps the default.
                    const FieldInfo* f = info->find_field(field);
                    if (f && !f->set(self, v))
                        log_warning(strf("[Codec] %s.%s expects %s, not %s; default kept", class_name.c_str(),
                                         field.c_str(), f->type.to_string().c_str(), v.type_name()));
                }
                out = Variant(r);
                return true;
            }
            default: return fail(strf("unknown tag %u at byte %zu", unsigned(tag), at));
        }
    }

    // Call only after value() has succeeded. Two nils in a row decode the first, leave one byte
    // over and fail here, so joined messages are not taken for one.
    bool finished() {
        if (pos_ == bytes_.size()) return true;
        return fail(strf("%zu trailing bytes after the value", bytes_.size() - pos_));
    }

private:
    std::span<const uint8_t> bytes_;
    CodecMode mode_;
    size_t pos_ = 0;

    size_t left() const { return bytes_.size() - pos_; }
    bool fail(std::string text) {
        if (error.empty()) error = std::move(text);
        return false;
    }
    bool need(size_t n) {
        // Comparing against what is left avoids computing pos_ + n, which could overflow for a
        // huge n.
        if (left() >= n) return true;
        return fail(strf("truncated: %zu bytes needed at byte %zu, %zu left", n, pos_, left()));
    }
    bool enter(int depth, size_t at) {
        if (depth < CODEC_MAX_DEPTH) return true;
        return fail(strf("nesting deeper than %d levels at byte %zu", CODEC_MAX_DEPTH, at));
    }
    bool u8(uint8_t& v) {
        if (!need(1)) return false;
        v = bytes_[pos_++];
        return true;
    }
    bool u32(uint32_t& v) {
        if (!need(4)) return false;
        v = 0;
        // The cast comes before the shift so that the top byte is shifted as an unsigned 32-bit
        // number and not as a signed int.
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes_[pos_ + i]) << (8 * i);
        pos_ += 4;
        return true;
    }
    bool u64(uint64_t& v) {
        if (!need(8)) return false;
        v = 0;
        for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(bytes_[pos_ + i]) << (8 * i);
        pos_ += 8;
        return true;
    }
    bool f64(double& d) {
        uint64_t bits;
        if (!u64(bits)) return false;
        std::memcpy(&d, &bits, sizeof d);
        return true;
    }
    // A count of entries that each take at least `min_bytes`: checked before anything is allocated.
    bool count(uint32_t& n, size_t min_bytes) {
        size_t at = pos_;
        if (!u32(n)) return false;
        // The product is taken in 64 bits: 268435456 entries of 16 bytes would wrap to 0 in 32
        // bits and pass. left() is already measured after the four count bytes.
        if (static_cast<uint64_t>(n) * min_bytes > left())
            return fail(strf("count %u at byte %zu exceeds the %zu bytes left", n, at, left()));
        return true;
    }
    bool text(std::string& s) {
        uint32_t n;
        if (!count(n, 1)) return false;
        // Takes the bytes as they are, zero bytes included, with no check of the text encoding.
        s.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
        pos_ += n;
        return true;
    }
    bool container_type(ContainerType& t) {
        size_t at = pos_;
        uint8_t tag;
        if (!u8(tag)) return false;
        // This bound guards the table lookup in type_of() below.
        if (tag >= TAG_COUNT)
            return fail(strf("unknown container type tag %u at byte %zu", unsigned(tag), at));
        t.type = type_of(tag);
        // Only a record type has a class name after its tag. Reading the name interns it, but WIRE
        // mode has returned by then, so such names need no place in the wire limit.
        if (tag == TAG_RECORD) {
            if (mode_ == CodecMode::WIRE)
                return fail(strf("records are not allowed in wire mode (byte %zu)", at));
            std::string name;
            if (!text(name)) return false;
            t.class_name = StringName(name);
        }
        return true;
    }
};

}  // namespace

bool encode_value_into(const Variant& value, CodecMode mode, std::vector<uint8_t>& out, std::string* error) {
    // The buffer may already hold earlier data. If it had 10 bytes and encoding failed at 40, the
    // resize below brings it back to those 10.
    size_t start = out.size();
    Encoder enc(mode, out);
    if (enc.value(value, 0)) return true;
    out.resize(start);
    if (error) *error = enc.error;
    return false;
}

std::vector<uint8_t> encode_value(const Variant& value, CodecMode mode) {
    std::vector<uint8_t> out;
    std::string error;
    if (!encode_value_into(value, mode, out, &error)) {
        log_error("[Codec] cannot encode a value: " + error);
        // Even nil encodes to one byte, so an empty result can only mean failure.
        return {};
    }
    return out;
}

DecodeResult decode_value(std::span<const uint8_t> bytes, CodecMode mode) {
    DecodeResult result;
    Decoder dec(bytes, mode);
    Variant v;
    // The order matters: finished() has meaning only after a whole value was read. On failure the
    // partly decoded v is dropped and result.value stays nil.
    if (dec.value(v, 0) && dec.finished()) {
        result.ok = true;
        result.value = std::move(v);
    } else {
        result.error = dec.error;
    }
    return result;
}

}  // namespace eng
