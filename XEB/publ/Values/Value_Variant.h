#pragma once

#include "XEB/publ/Values/I_ValueVariant.h"
#include "XEB/publ/Values/Value_Container_imp.h"

namespace xeb {

/// A VARIANT value: nothing, or one value of another kind. Its bytes, the envelope, are that value's type code as a
/// varint followed by its binary image.
///
/// This plain form is never null: `put_IsNull(true)` empties the held value, and assigning a null one drops it.
class WSHARED_API Value_Variant : public RefCounted<Value_Container_imp, I_ValueVariant> {
public:
    /// Throws `xFeatureError` for the codes that a variant cannot hold.
    static void CheckSupportedTypes(uint32_t type);

    explicit Value_Variant(I_Database const* database = nullptr);

    smart_ptr<I_Value> Clone(bool withValue = true) const override;
    uint32_t get_Type() const override;
    void Assign(I_Value const& source) override;

    /// Orders the envelopes, the shorter first. That tells equal values from others, but is not their natural order.
    int32_t Compare(I_Value const& other, COMPARE_TYPE compareType = COMPARE_TYPE::NatureCompare) const override;

    uint32_t get_VariantValueType() const override;
    smart_ptr<I_Value> get_VariantValue() const override;
    void put_VariantValue(smart_ptr<I_Value const> value) override;

    /// The server's side converts a held text from and to the encoding of a peer that has one. What does not arrive as
    /// a whole value throws `xValueError` and changes nothing.
    void From(I_PacketRcv* packet, bool flag) override;
    void To(I_PacketSnd* packet, bool flag) const override;

protected:
    /// Holds the text of the kind `type` whose bytes are `text`.
    void put_StringData(uint32_t type, std::string_view text);

    /// The end of `Clone(false)`: gives the new `variant` this one's flags.
    smart_ptr<I_Value> CompleteEmptyClone(Value_Variant* variant) const;

    void ClearContent() override;

private:
    /// The type code and the image in the envelope; the code is 0 when nothing is held.
    struct Content {
        uint32_t type = TypeCode::kEmpty;
        std::string_view image;
    };

    Content Open() const;
    smart_ptr<I_Value> Rebuild(Content const& content) const;

    /// Holds the image of `value` under the code `type`.
    void Hold(uint32_t type, I_Value const& value);
};

using Value_Variant_imp = Value_Variant;

/// The held value of a variant as a typed literal, such as LONG'5'.
WSHARED_API String Variant2String(I_Value const* variant);

} // namespace xeb
