// Memory that a large list reads all over and in random order: the store's
// arena. Aligned to a 2 MB huge page and, where the system has them on
// request, asked to be backed by huge pages, it costs far fewer misses in
// the address cache than on small pages.
#pragma once
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "platform/memory.h"

const std::size_t huge_page = std::size_t(2) << 20;

inline void *huge_allocate(std::size_t bytes)
{
    void *p = ::operator new(bytes, std::align_val_t(huge_page));
    prefer_huge_pages(p, bytes);
    return p;
}

inline void huge_release(void *p)
{
    ::operator delete(p, std::align_val_t(huge_page));
}

// The sort's working arrays stay on the system's own pages. They are taken
// last, after the entry has filled the arena; a system that gives free memory
// back to its host (a virtual machine) may by then have handed back its large
// free blocks, and a huge page made of them costs a host fault for every small
// page in it, while small pages are still at hand. Measured, the sort takes no
// longer on small pages.
//
// An item made without a value is left unset, not zeroed: each working array
// of the sort is written item by item before it is read, and clearing it
// first was one more pass over memory touched for the first time.
template <typename T>
struct unset_allocator {
    using value_type = T;
    unset_allocator() = default;
    template <typename U>
    unset_allocator(const unset_allocator<U> &)
    {
    }
    T *allocate(std::size_t n)
    {
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T *p, std::size_t n)
    {
        std::allocator<T>().deallocate(p, n);
    }
    template <typename U>
    void construct(U *p) noexcept
    {
        ::new (static_cast<void *>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U *p, Args &&...args)
    {
        ::new (static_cast<void *>(p)) U(std::forward<Args>(args)...);
    }
    template <typename U>
    bool operator==(const unset_allocator<U> &) const
    {
        return true;
    }
    template <typename U>
    bool operator!=(const unset_allocator<U> &) const
    {
        return false;
    }
};

// The sort's working arrays; resized, their new items are left unset.
template <typename T>
using scratch = std::vector<T, unset_allocator<T>>;
