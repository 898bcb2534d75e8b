/*
 * Keeps every GDI object in one process-wide table of slots and turns slot positions into handle
 * values. Add fills a recycled or new slot and returns the generation shifted above the index plus
 * one. Find and IsStock split a handle apart again and reject it once the slot's generation has
 * moved on. Remove empties the slot, bumps its generation and queues the index for reuse. The
 * constructor adds four stock objects that Remove refuses to delete and LiveCount leaves out.
 */
#include "platform/gdi/gdi_objects.h"

namespace plat::gdi::detail {

namespace {
// The low 20 bits hold the slot index plus one; the high 12 bits hold the generation.
constexpr std::uint32_t kIndexBits = 20;
constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;
// 4095, the largest generation the 12 high bits can hold.
constexpr std::uint32_t kGenerationMask = (1u << (32 - kIndexBits)) - 1;
}  // namespace

ObjectTable& ObjectTable::Instance() {
    static ObjectTable table;
    return table;
}

ObjectTable::ObjectTable() {
    BitmapObject bitmap;
    bitmap.surface.width = 1;
    bitmap.surface.height = 1;
    bitmap.surface.pixels.assign(1, ToPixel(0));
    stockBitmap_ = HBITMAP{Add(std::move(bitmap), true)};
    stockPen_ = HPEN{Add(PenObject{PS_SOLID, RGB(0, 0, 0), 0}, true)};
    BrushObject white;
    white.color = RGB(255, 255, 255);
    stockBrush_ = HBRUSH{Add(std::move(white), true)};
    stockFont_ = HFONT{Add(FontObject{}, true)};
}

std::uint32_t ObjectTable::Add(Object object, bool stock) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        // At most 1048575 slots, so index + 1 still fits in 20 bits; 0 comes back, and no lookup
        // accepts 0 because index 0 is rejected.
        if (slots_.size() >= kIndexMask) return 0;  // table full: the create fails
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.object = std::move(object);
    slot.stock = stock;
    if (!stock) ++live_;
    // Example: slot 4 at generation 2 gives (2 << 20) | 5 = 2097157.
    return (slot.generation << kIndexBits) | (index + 1);
}

Object* ObjectTable::Find(std::uint32_t handle) {
    const std::uint32_t index = (handle & kIndexMask);
    if (index == 0 || index > slots_.size()) return nullptr;
    Slot& slot = slots_[index - 1];
    if (slot.generation != (handle >> kIndexBits)) return nullptr;
    if (std::holds_alternative<std::monostate>(slot.object)) return nullptr;
    return &slot.object;
}

bool ObjectTable::IsStock(std::uint32_t handle) const {
    const std::uint32_t index = (handle & kIndexMask);
    if (index == 0 || index > slots_.size()) return false;
    const Slot& slot = slots_[index - 1];
    return slot.generation == (handle >> kIndexBits) && slot.stock;
}

void ObjectTable::Remove(std::uint32_t handle) {
    if (!Find(handle) || IsStock(handle)) return;
    const std::uint32_t index = (handle & kIndexMask) - 1;
    Slot& slot = slots_[index];
    slot.object = std::monostate{};
    // Generations run 1..4095 and wrap, 4095 % 4095 + 1 = 1, so an old handle to this slot fails
    // the generation check in Find.
    slot.generation = (slot.generation % kGenerationMask) + 1;  // never 0
    free_.push_back(index);
    --live_;
}

std::size_t ObjectTable::LiveCount() const { return live_; }

HBITMAP ObjectTable::StockBitmap() { return stockBitmap_; }
HPEN ObjectTable::StockPen() { return stockPen_; }
HBRUSH ObjectTable::StockBrush() { return stockBrush_; }
HFONT ObjectTable::StockFont() { return stockFont_; }

DcObject* FindDc(HDC dc) { return Table().Get<DcObject>(dc.value); }

Surface* TargetOf(DcObject& dc) {
    switch (dc.type) {
        case DcObject::Type::Memory: {
            BitmapObject* b = Table().Get<BitmapObject>(dc.bitmap.value);
            return b ? &b->surface : nullptr;
        }
        case DcObject::Type::Window:
            return &dc.own;
        case DcObject::Type::Display:
            return nullptr;
    }
    return nullptr;
}

Surface* SurfaceOf(HDC dc) {
    DcObject* d = FindDc(dc);
    return d ? TargetOf(*d) : nullptr;
}

}  // namespace plat::gdi::detail
