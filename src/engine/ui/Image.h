#pragma once
// A picture or a plain colour in a rect: simple (stretched, or fitted with preserveAspect),
// nine-sliced, or filled (horizontal, vertical or radial) for progress bars.

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Picture.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
using FillOrigin = int;

class Image : public Graphic, public ILayoutElement {
public:
    // No picture: the rect is filled with the colour.
    void SetPicture(std::shared_ptr<const Picture> picture);
    // Loads by name from the resources. A missing picture logs one warning naming the object and
    // the image draws nothing until another picture is set.
    bool SetPicture(const std::string& name);
    const Picture* GetPicture() const { return picture_.get(); }
    std::shared_ptr<const Picture> PictureHandle() const { return picture_; }
    bool PictureMissing() const { return missing_; }

    ImageType Type() const { return type_; }
    void SetType(ImageType t);
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v);
    bool FillCenter() const { return fillCenter_; }
    void SetFillCenter(bool v);
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m);
    FillOrigin GetFillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin o);
    float FillAmount() const { return fillAmount_; }
    // Clamped to [0, 1]; NaN counts as 0.
    void SetFillAmount(float amount);
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v);

    // Sizes the rect to the picture's own size.
    void SetNativeSize();

    TextureId MainTexture() const override;

    float PreferredWidth() const override;
    float PreferredHeight() const override;
    float MinWidth() const override { return 0.0f; }
    float MinHeight() const override { return 0.0f; }

protected:
    void PopulateMesh(VertexHelper& vh) override;

private:
    void MeshChanged();
    void AddSimple(VertexHelper& vh, Rect r, Rect uv);
    void AddSliced(VertexHelper& vh, Rect r, Rect uv);
    void AddFilled(VertexHelper& vh, Rect r, Rect uv);
    void AddRadial(VertexHelper& vh, Rect r, Rect uv);

    std::shared_ptr<const Picture> picture_;
    bool missing_ = false;
    ImageType type_ = ImageType::Simple;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Radial360;
    FillOrigin fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
};

}  // namespace engine
