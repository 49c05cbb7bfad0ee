#pragma once

#include "engine/ui/container.h"

namespace eng {

// Children in rows of `columns`; each column is as wide as its widest child, each row as tall as
// its tallest, and columns (rows) holding an expanding child share the space left.
class GridContainer : public Container {
    ENG_CLASS(GridContainer)
public:
    std::string get_class_name() const override { return "GridContainer"; }
    void set_columns(int columns);
    int get_columns() const { return columns_; }
    std::span<const std::string_view> theme_types() const override;
    Vector2 _get_minimum_size() const override;

protected:
    void _sort() override;

private:
    void measure(std::vector<double>& widths, std::vector<double>& heights, std::vector<bool>& col_expand,
                 std::vector<bool>& row_expand) const;
    int columns_ = 1;
};

}  // namespace eng
