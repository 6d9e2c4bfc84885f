#pragma once

#include "XEB/publ/Values/I_ValueArray.h"
#include "XEB/publ/Values/Value_Container_imp.h"

#include <vector>

namespace xeb {

/// An ARRAY value. This plain form is never null: `put_IsNull(true)` makes every item null.
///
/// Its bytes, the payload, are the items type and the size (32 bits each), and unless the array is null a byte that
/// tells whether any item is null, then if so the image of a `Bits` of the null items, then the images of the others.
/// The payload is unpacked when an item is first needed and packed when the bytes next are, so a run of changes costs
/// one packing.
class WSHARED_API Value_Array : public RefCounted<Value_Container_imp, I_ValueArray> {
public:
    /// Throw `xFeatureError` for what no array can have.
    static void CheckSupportedArrayTypes(uint32_t type);
    static void CheckSupportedArraySize(uint32_t size);

    /// Whether items of the two types are stored alike: they are equal, or both are texts.
    static bool IsSameArrayBinaryRepresentationFor(uint32_t left, uint32_t right);

    /// An array without an items type and without items.
    explicit Value_Array(I_Database const* database = nullptr);

    /// An array of null items; throws as the two setters do, except that 0 leaves the items type open.
    Value_Array(uint32_t itemsType, uint32_t size, I_Database const* database = nullptr);

    smart_ptr<I_Value> Clone(bool withValue = true) const override;
    uint32_t get_Type() const override;
    void put_IsNull(bool isNull) override;

    /// An array of another shape is converted item by item into this one's; anything else acts as a null value.
    void Assign(I_Value const& source) override;

    /// Orders item by item, with a null item after every other; then the shorter array comes first.
    int32_t Compare(I_Value const& other, COMPARE_TYPE compareType = COMPARE_TYPE::NatureCompare) const override;

    void FromBinaryRepresentation(char const* image) override;

    uint32_t get_ItemsType() const override;
    void put_ItemsType(uint32_t type) override;
    uint32_t get_DimSize() const override;
    void put_DimSize(uint32_t size) override;
    smart_ptr<I_Value> get_ValueAt(uint32_t position) const override;
    void put_ValueAt(uint32_t position, smart_ptr<I_Value const> value) override;

    /// The payload travels whole, unless the items are texts that have to be converted for the peer.
    void From(I_PacketRcv* packet, bool flag) override;
    void To(I_PacketSnd* packet, bool flag) const override;

    /// Drops the unpacked items; the payload stays.
    void ClearInternalState();

protected:
    /// Unpacks a payload whose structures are absent, as `Clone(true)` does before it copies: a malformed payload
    /// raises its error here, not in the copy.
    void UnpackForCopy() const { Unpacked(); }

    /// The end of `Clone(false)`: gives the new `array` this one's shape and flags.
    smart_ptr<I_Value> CompleteEmptyClone(Value_Array* array) const;

    /// A null item of the items type, or null while there is no such type.
    smart_ptr<I_Value> Create_ArrayItem_Value() const;

    /// Whether `value` can be an item as it is.
    bool CheckType(I_Value const* value) const;

    /// Whether the items agree with the items type and the size, for the checks of a subclass.
    bool Invariant() const;

    void ClearContent() override;
    void UpdateBytes(ValueBuffer& bytes) const override;
    void OnBytesChange() override;

private:
    /// An empty slot is a null item, and so is every item past the last slot. Items are never changed in place, so the
    /// copies of an array share them.
    using Slots = std::vector<smart_ptr<I_Value const>>;

    struct Content {
        uint32_t itemsType = TypeCode::kEmpty;
        uint32_t size = 0;
        Slots slots;
    };

    /// Which of the two forms holds the array's present state.
    enum class Current { kPayload, kContent, kBoth };

    /// The content, unpacked if need be: to read, and to change.
    Content const& Unpacked() const;
    Content& Edit();

    Content FromBinary(std::string_view payload) const;
    ValueBuffer ToBinary() const;

    /// `value` as what a slot holds.
    smart_ptr<I_Value const> ToItem(smart_ptr<I_Value const> value) const;

    void CheckPosition(uint32_t position) const;

    /// A payload that ends after its header is that of a null array.
    void TakeNullStateFromPayload();

    bool TravelsAsItems(I_PacketSnd const& packet) const;
    void ReceiveItems(I_PacketRcv* packet, bool flag);

    mutable Content m_content;
    mutable Current m_current = Current::kContent;
};

using Value_Array_imp = Value_Array;

} // namespace xeb
