/*
 * Turns cell indices into world points by one path: scale by the cell size, shift by the origin,
 * then let the node's transform act on x and y.
 */
#include "engine/scene/tilemap.h"

#include "engine/scene/fields.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

const ComponentType<Tilemap> kType("Tilemap");

Vec3 CellsOf(Vec3Int cell) {
    return {static_cast<float>(cell.x), static_cast<float>(cell.y), static_cast<float>(cell.z)};
}

}  // namespace

Vec3 Tilemap::CellToWorld(Vec3Int cell) const {
    return GridToWorld(CellsOf(cell));
}

// The half cell is added before scaling: with origin 0 and cells of 64 by 64, cell (2, 1, 0) has
// its middle at (160, 96) in the node's space.
Vec3 Tilemap::GetCellCenterWorld(Vec3Int cell) const {
    return GridToWorld(CellsOf(cell) + Vec3{0.5F, 0.5F, 0.5F});
}

Vec3 Tilemap::GridToWorld(Vec3 cells) const {
    const Vec3 local{origin_.x + cells.x * cellSize_.x, origin_.y + cells.y * cellSize_.y,
                     origin_.z + cells.z * cellSize_.z};
    const Vec2 world = GetNode().ToWorld().Apply(local.XY());
    return {world.x, world.y, local.z};
}

// The z parts are carried over, since these fields hold only x and y.
void Tilemap::Configure(const Fields& fields) {
    Vec2 size = cellSize_.XY();
    Vec2 origin = origin_.XY();
    fields.Read("cell-size", size);
    fields.Read("origin", origin);
    cellSize_ = {size.x, size.y, cellSize_.z};
    origin_ = {origin.x, origin.y, origin_.z};
}

void Tilemap::CopyState(const Component& source) {
    const auto& tilemap = static_cast<const Tilemap&>(source);
    cellSize_ = tilemap.cellSize_;
    origin_ = tilemap.origin_;
}

}  // namespace engine
