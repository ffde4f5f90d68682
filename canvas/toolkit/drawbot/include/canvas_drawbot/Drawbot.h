#pragma once

namespace zelui::drawbot {

class SupplierInterface;
class SurfaceInterface;

// The drawing context handed to every node's Draw: a supplier and a surface, neither
// owned.
class Drawbot {
public:
    Drawbot(SupplierInterface* supplier, SurfaceInterface* surface)
        : supplier_(supplier), surface_(surface) {}
    virtual ~Drawbot() = default;

    SupplierInterface* GetSupplier() const { return supplier_; }
    SurfaceInterface* GetSurface() const { return surface_; }

private:
    SupplierInterface* supplier_;
    SurfaceInterface* surface_;
};

}  // namespace zelui::drawbot
