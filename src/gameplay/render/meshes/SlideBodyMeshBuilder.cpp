/*
 * Writes the registered slide bodies into the merged mesh in two threaded passes. Emit first has
 * PlanSlide mark, for each slide, the rows and pairs in the depth window and count what they need;
 * running totals then give each slide its offsets in one reserved block. EmitRows fills that block
 * from runs of rows. The row arrays carry the plan from the first pass to the second, which only
 * reads them, so runs can write side by side without locks.
 */
#include "gameplay/render/meshes/SlideBodyMeshBuilder.h"

#include <algorithm>
#include <bit>

#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "gameplay/notes/SlideNote.h"
#include "gameplay/render/meshes/MergedMeshWriter.h"
#include "gameplay/render/meshes/NoteAtlasCache.h"

namespace Lumivane::Gameplay::Render {

using Engine::Vector3;

namespace {

// Whether the pair of rows row and row + 1 meets the depth window, by their left points' depths.
bool PairInWindow(const float* depth, int row) {
    // The test is on overlap, not on either row being inside: depths -30 and 100 span the whole
    // window and pass, since 100 >= -20 and -30 <= 95. Depths 96 and 120 fail, since 96 > 95.
    return std::max(depth[row], depth[row + 1]) >= SlideBodyMeshBuilder::MinDepth &&
           std::min(depth[row], depth[row + 1]) <= SlideBodyMeshBuilder::MaxDepth;
}

}  // namespace

// A slide that is already listed is left alone, as a second entry would write its body twice. The
// list holds plain pointers, so a slide must unregister before it is destroyed.
void SlideBodyMeshBuilder::Register(Notes::SlideNote& slide) {
    if (std::find(slides_.begin(), slides_.end(), &slide) == slides_.end()) {
        slides_.push_back(&slide);
    }
}

// A slide that is not listed is ignored. Erasing keeps the order of the others, and with it their
// order in the block.
void SlideBodyMeshBuilder::Unregister(Notes::SlideNote& slide) {
    const auto found = std::find(slides_.begin(), slides_.end(), &slide);
    if (found != slides_.end()) {
        slides_.erase(found);
    }
}

void SlideBodyMeshBuilder::Emit(MergedMeshWriter& writer,
                                NoteAtlasCache& atlas,
                                const Engine::Matrix4x4& world_to_local) {
    Engine::Sprite* body = bodyTexture.Get();
    Engine::Sprite* line = lineTexture.Get();
    if (!IsActiveAndEnabled() || slides_.empty() || body == nullptr || line == nullptr) {
        return;
    }
    // The atlas cache is for the main thread only, so both lookups happen here, before any worker
    // starts.
    writer.SetSprites(atlas.Lookup(*body), atlas.Lookup(*line), true);
    plans_.clear();
    runs_.clear();
    int rows = 0;
    for (const Notes::SlideNote* slide : slides_) {
        // Edge points come in left and right pairs, one pair to a row. A single row spans no quad,
        // so such a slide gets no plan.
        const int row_count = static_cast<int>(slide->EdgePoints().size() / 2);
        if (row_count < 2) {
            continue;
        }
        SlidePlan& plan = plans_.emplace_back();
        plan.slide = slide;
        plan.first_row = rows;
        plan.row_count = row_count;
        rows += row_count;
    }
    // The arrays must have their full size before the workers start, because each plan takes raw
    // pointers into them. Growth goes to a power of two, so 70 rows give 128 entries. Old contents
    // don't matter: PlanSlide sets every entry of its slide.
    if (static_cast<int>(rows_.size()) < rows) {
        const std::size_t size = std::bit_ceil(static_cast<unsigned>(rows));
        rows_.resize(size);
        pairs_.resize(size);
        depths_.resize(size);
    }
    auto plan = [&](int k) { PlanSlide(plans_[static_cast<std::size_t>(k)], world_to_local); };
    writer.Workers().Run(static_cast<int>(plans_.size()), plan);
    int vertices = 0;
    int body_indices = 0;
    int side_indices = 0;
    bool any_sides = false;
    for (SlidePlan& each : plans_) {
        // Runs of written rows even out the threads' work, and follow the order of the vertices,
        // as the runs of the clipping and the coverage do: each thread keeps to one part of the
        // mesh through the frame.
        const int plan_index = static_cast<int>(&each - plans_.data());
        // With rows 10 to 149 written, the runs are 10 to 74, 74 to 138 and 138 to 150, the end
        // being exclusive. A slide with no written row has first_written at -1 and gets no run.
        for (int begin = each.first_written; begin >= 0 && begin <= each.last_written; begin += kRowsPerRun) {
            runs_.push_back({plan_index, begin, std::min(begin + kRowsPerRun, each.last_written + 1), {}});
        }
        // The totals so far are this slide's offsets, so they are stored before its own counts are
        // added. This has to follow the planning pass, which sets those counts.
        each.first_vertex = vertices;
        each.first_body = body_indices;
        each.first_side = side_indices;
        vertices += each.vertex_count;
        body_indices += each.pairs * 6;
        side_indices += each.side_count;
        any_sides = any_sides || (each.sides && each.vertex_count > 0);
    }
    const MergedMeshWriter::Block block =
        writer.ReserveBlock(vertices, body_indices, side_indices, vertices > 0, any_sides);
    auto emit = [&](int k) { EmitRows(runs_[static_cast<std::size_t>(k)], writer, block); };
    writer.Workers().Run(static_cast<int>(runs_.size()), emit);
    // The bounds are merged here on one thread, after the runs have filled them in.
    for (const RowRun& run : runs_) {
        writer.AddBounds(run.bounds);
    }
}

void SlideBodyMeshBuilder::PlanSlide(SlidePlan& plan, const Engine::Matrix4x4& world_to_local) {
    const Notes::SlideBodyRecord& record = plan.slide->Body();
    plan.l = world_to_local * Engine::Matrix4x4::TRS({record.origin.x, record.origin.y, record.depth},
                                                     record.rotation, Vector3::One());
    const Engine::Matrix4x4& l = plan.l;
    // Normalizing first takes any scale out of the wall height, so thickness is measured in the
    // mesh's local space. The test below is on the squared length: walls are dropped at a height
    // of 1e-4 or less.
    plan.up = l.MultiplyVector(Vector3::Up()).Normalized() * thickness;
    plan.sides = plan.up.SqrMagnitude() > 1e-8f;
    plan.right_axis = l.MultiplyVector(Vector3::Right()).Normalized();
    plan.color = MergedMeshWriter::ColorFloats(Engine::Color32::FromColor(record.color));
    // The window test needs only each left point's local depth, the same sum that
    // MultiplyPoint3x4 forms for z; rows outside the window are never transformed in full.
    const auto& points = plan.slide->EdgePoints();
    float* depth = depths_.data() + plan.first_row;
    int* row = rows_.data() + plan.first_row;
    int* pair = pairs_.data() + plan.first_row;
    for (int k = 0; k < plan.row_count; ++k) {
        const Vector3 p = points[static_cast<std::size_t>(2 * k)];
        depth[k] = l(2, 0) * p.x + l(2, 1) * p.y + l(2, 2) * p.z + l(2, 3);
        row[k] = -1;
        pair[k] = -1;
    }
    // Counted in locals: plans of other threads lie next to this one.
    int pairs = 0;
    // Zero is only a mark here; the next loop replaces it with the row's vertex offset.
    // Neighbouring pairs share a row, so a row may be marked twice but is given vertices once.
    for (int k = 0; k + 1 < plan.row_count; ++k) {
        if (PairInWindow(depth, k)) {
            row[k] = 0;
            row[k + 1] = 0;
            pair[k] = 6 * pairs++;
        }
    }
    // Side vertices of a row follow its two body vertices: left, left raised, right, right raised.
    const int per_row = plan.sides ? 6 : 2;
    // Example with walls: of 4 rows, pairs 1 and 2 are in the window. Rows become -1, 0, 6, 12 and
    // pairs -1, 0, 6, -1, with 18 vertices in all.
    int vertices = 0;
    int first_written = -1;
    int last_written = -1;
    for (int k = 0; k < plan.row_count; ++k) {
        if (row[k] == 0) {
            row[k] = vertices;
            vertices += per_row;
            first_written = first_written < 0 ? k : first_written;
            last_written = k;
        }
    }
    plan.pairs = pairs;
    plan.vertex_count = vertices;
    plan.first_written = first_written;
    plan.last_written = last_written;
    const int last = plan.row_count - 1;
    // Each pair has two wall quads of 6 indices, and each end row that was written adds a cap of
    // 6. Two pairs that reach the last row but not the first give 2 * 12 + 6 = 30. EmitRows must
    // fill exactly this many.
    plan.side_count = plan.sides ? plan.pairs * 12 + (row[0] >= 0 ? 6 : 0) + (row[last] >= 0 ? 6 : 0) : 0;
}

void SlideBodyMeshBuilder::EmitRows(RowRun& run,
                                    const MergedMeshWriter& writer,
                                    const MergedMeshWriter::Block& block) const {
    const SlidePlan& plan = plans_[static_cast<std::size_t>(run.plan)];
    const Notes::SlideNote& slide = *plan.slide;
    const auto& points = slide.EdgePoints();
    const auto& coordinates = slide.EdgeCoordinates();
    const Notes::SlideBodyRecord& record = slide.Body();
    const Engine::Matrix4x4& l = plan.l;
    const Vector3 up = plan.up;
    const bool sides = plan.sides;
    const Vector3 right_axis = plan.right_axis;
    const Engine::Vector4 color = plan.color;
    const float side_value = record.highlighted ? 1.0f : 0.0f;
    const float body_width = std::max(slide.BodyWidth(), 1e-4f);
    const int* rows = rows_.data() + plan.first_row;
    const int* pairs = pairs_.data() + plan.first_row;

    // Bounds are kept in a local until the end: runs of other threads lie next to this one.
    MergedMeshWriter::BoundsBox bounds;
    for (int row = run.begin; row < run.end; ++row) {
        if (rows[row] < 0) {
            continue;
        }
        const Vector3 lp = l.MultiplyPoint3x4(points[static_cast<std::size_t>(2 * row)]);
        const Vector3 rp = l.MultiplyPoint3x4(points[static_cast<std::size_t>(2 * row + 1)]);
        float o = (lp - rp).Magnitude();
        Vector3 direction;
        // Where the edge points meet there is no direction to normalize, so the slide's own right
        // axis stands in. Raising o to 1e-4 keeps the divisions below finite.
        if (o > 1e-4f) {
            direction = (lp - rp) / o;
        } else {
            direction = right_axis;
            o = 1e-4f;
        }
        // The quad is never narrower than the body width, while the coordinates still measure
        // against the real edges. With o = 0.5 and a body width of 2, q is 2: the first coordinate
        // runs from -1.5 to 2.5, reaching 0 and 1 at the edges, and u runs from 0 to 1.
        const float q = std::max(o, body_width);
        const Vector3 centre = (lp + rp) * 0.5f;
        const float v = coordinates[static_cast<std::size_t>(2 * row)].y;
        const float across = q / (2.0f * o);
        const float u = q / (2.0f * body_width);
        const Engine::Vector4 column = writer.ColumnUV(v);
        MergedVertex* out = block.vertices.data() + plan.first_vertex + rows[row];
        out[0] = writer.BodyVertex(centre + direction * (q / 2) + up, 0.5f - across, {0.5f - u, v}, 0.6f, o,
                                   side_value, color, column);
        out[1] = writer.BodyVertex(centre - direction * (q / 2) + up, 0.5f + across, {0.5f + u, v}, 0.6f, o,
                                   side_value, color, column);
        if (sides) {
            out[2] = writer.SideVertex(lp, 0.0f, v, 0.0f, color, column);
            out[3] = writer.SideVertex(lp + up, 0.0f, v, 1.0f, color, column);
            out[4] = writer.SideVertex(rp, 1.0f, v, 0.0f, color, column);
            out[5] = writer.SideVertex(rp + up, 1.0f, v, 1.0f, color, column);
        }
        // Taken from the written positions, as a widened body quad reaches past the edge points.
        for (int k = 0; k < (sides ? 6 : 2); ++k) {
            bounds.Add(out[k].position);
        }
    }
    run.bounds = bounds;

    // Vertices are written relative to the block, but indices count from the start of the merged
    // mesh, hence the added block.first_vertex.
    const auto first = static_cast<std::uint32_t>(block.first_vertex + plan.first_vertex);
    const auto vertex = [&](int row) { return first + static_cast<std::uint32_t>(rows[row]); };
    const auto side = [&](int row, std::uint32_t k) { return vertex(row) + 2 + k; };
    const auto quad = MergedMeshWriter::WriteQuadIndices;
    // A pair belongs to the run that holds its first row. Its second row may lie in the next run,
    // which is fine because row offsets were settled in the planning pass and no vertex is read
    // here.
    for (int row = run.begin; row < run.end && row + 1 < plan.row_count; ++row) {
        if (pairs[row] < 0) {
            continue;
        }
        const std::uint32_t a = vertex(row);
        const std::uint32_t b = vertex(row + 1);
        quad(block.body.data() + plan.first_body + pairs[row], a, a + 1, b, b + 1);
        if (sides) {
            // A pair's two side strips take 12 side indices, in the order of the pairs.
            std::uint32_t* out = block.sides.data() + plan.first_side + pairs[row] * 2;
            quad(out, side(row, 0), side(row + 1, 0), side(row, 1), side(row + 1, 1));
            // The right wall takes its two rows in the opposite order to the left one, which
            // reverses its winding so that the two walls face opposite ways.
            quad(out + 6, side(row + 1, 2), side(row, 2), side(row + 1, 3), side(row, 3));
        }
    }
    if (sides) {
        // Caps close the segment's ends, only where the end row was written.
        std::uint32_t* caps = block.sides.data() + plan.first_side + plan.pairs * 12;
        const int last = plan.row_count - 1;
        // Only the run that starts at row 0 can write this cap, and only the run that ends at the
        // last row can write the other, so no two threads touch the same cap.
        if (run.begin == 0 && rows[0] >= 0) {
            quad(caps, side(0, 2), side(0, 0), side(0, 3), side(0, 1));
        }
        if (run.end == plan.row_count && rows[last] >= 0) {
            // Without a first cap this one moves up into its place, leaving no gap in the side
            // indices counted by PlanSlide.
            quad(caps + (rows[0] >= 0 ? 6 : 0), side(last, 0), side(last, 2), side(last, 1), side(last, 3));
        }
    }
}

}  // namespace Lumivane::Gameplay::Render
