#pragma once

namespace ravero {

// The form a product search adds items to (the quote hub or the quote entry
// form): it names the quote the item goes to and shows the quote again once
// the item, the totals and the plan have been written.
class HostProduto {
public:
    virtual ~HostProduto() = default;

    // The quote the new item belongs to.
    virtual double notaDoOrcamento() const = 0;
    // Called after the item was written (its transaction committed): read
    // the items, the plan and the quote's totals again and show them.
    virtual void produtoIncluido() = 0;
};

} // namespace ravero
