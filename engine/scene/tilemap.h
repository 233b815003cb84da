#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace engine {

/// A grid of equal cells laid in its node's space: cell (x, y, z) begins at `origin` + (x, y, z) times the cell size,
/// and the node places, turns and scales the whole grid in the world. Depth is not turned or scaled. In a template:
/// `<Tilemap cell-size="64 64" origin="0 0"/>`.
class Tilemap final : public Component {
public:
    Vec3 CellSize() const { return cellSize_; }
    void SetCellSize(Vec3 size) { cellSize_ = size; }
    /// Where cell (0, 0, 0) begins, in the node's space.
    Vec3 Origin() const { return origin_; }
    void SetOrigin(Vec3 origin) { origin_ = origin; }

    /// The world point where a cell begins: its lower left corner, at its nearest depth.
    Vec3 CellToWorld(Vec3Int cell) const;
    /// The world point of the middle of a cell.
    Vec3 GetCellCenterWorld(Vec3Int cell) const;

private:
    void Configure(const Fields& fields) override;
    void CopyState(const Component& source) override;
    /// A point of the grid, counted in cells, in the world.
    Vec3 GridToWorld(Vec3 cells) const;

    Vec3 cellSize_{1, 1, 0};
    Vec3 origin_;
};

}  // namespace engine
