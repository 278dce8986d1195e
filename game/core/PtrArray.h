// Growable list of owned object pointers: the world's entity lists and the menu's pages and items.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>

// CPtrArray<T>: a contiguous array of T pointers that owns the objects it points to.
// The buffer grows by a fixed step of entries when an append finds it full; a new list has
// no buffer at all. Order is kept: appends go to the end, removals shift the tail down.
// Destroying or clearing the list deletes every object still in it; removeAt hands the
// object back to the caller, who deletes it. Not copyable (two owners would delete twice).
// Out of memory ends the program: callers keep using the object they appended.
template <class T>
class CPtrArray {
public:
    static const int kGrowthStep = 128;  // entries added to the buffer each time it fills

    CPtrArray() = default;
    ~CPtrArray()
    {
        clear();
        std::free(items);
    }
    CPtrArray(const CPtrArray&) = delete;
    CPtrArray& operator=(const CPtrArray&) = delete;

    // Contents
    int size() const { return count; }         // entries in use
    int reserved() const { return capacity; }  // entries the buffer holds before it must grow
    T* at(int i) const { return i >= 0 && i < count ? items[i] : nullptr; }  // null out of range

    // Changes
    void append(T* object);  // takes ownership; stored at index size()
    T* removeAt(int i);      // shifts later entries down; returns the object (not deleted), null out of range
    void clear();            // deletes every object; keeps the buffer for reuse

private:
    T** items = nullptr;  // owned buffer of capacity entries; null until the first append
    int count = 0;
    int capacity = 0;
    int growthStep = kGrowthStep;
};

template <class T>
void CPtrArray<T>::append(T* object)
{
    if (count >= capacity) {
        int grown = capacity + growthStep;
        T** buffer = static_cast<T**>(std::realloc(items, sizeof(T*) * grown));
        if (buffer == nullptr) {
            // The caller goes on using the object it handed over (addItem returns it), so
            // neither keeping nor deleting it is safe: end here, and say why.
            std::fprintf(stderr, "Out of memory: a list of %d entries cannot grow\n", count);
            std::abort();
        }
        items = buffer;
        capacity = grown;
    }
    items[count++] = object;
}

template <class T>
T* CPtrArray<T>::removeAt(int i)
{
    if (i < 0 || i >= count)
        return nullptr;
    T* object = items[i];
    std::memmove(items + i, items + i + 1, sizeof(T*) * (count - i - 1));
    --count;
    return object;
}

template <class T>
void CPtrArray<T>::clear()
{
    for (int i = 0; i < count; ++i)
        delete items[i];
    count = 0;
}
