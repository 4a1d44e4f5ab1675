#pragma once

namespace engine {

// A component's pointer to its record in a physics world. A copy of the component (made by
// Instantiate) starts unlinked: the record belongs to the original. So a linked pointer
// always names a live record, and following it needs no look-up.
class RecordLink {
public:
    RecordLink() = default;
    RecordLink(const RecordLink&) {}
    RecordLink& operator=(const RecordLink&) { return *this; }
    RecordLink& operator=(void* record) {
        record_ = record;
        return *this;
    }

    void* Get() const { return record_; }

private:
    void* record_ = nullptr;
};

}  // namespace engine
