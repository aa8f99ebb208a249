/*
 * Describes the UI's enums, widgets and layout components to the type registry, tying a text name
 * to each listed member. RegisterUiTypes is the entry point: it registers the enums, then Layout,
 * Graphics and Widgets add the components. Fields bind to data members and operations bind to
 * methods, so a plain field is stored without running the class's change logic. The rectangle's
 * layout values are the exception, as their codec goes through Set.
 */
#include "engine/ui/UiTypes.h"

#include "engine/camera/Camera.h"

#include "engine/reflect/Registration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CutoutMask.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/Typewriter.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

// Layout values are read through their setters (see RectLayoutField).
template <>
struct Codec<RectLayoutField> {
    // Decodes into a local vector and hands it over in one Set call, so the setter sees both
    // components together. The zero start is what it receives for anything the vector codec leaves
    // unread. The specialization must stay above the first code that instantiates the codec for
    // this type.
    static void Read(const Json& value, RectLayoutField& out, ReadContext& context) {
        glm::vec2 read{0.0F};
        Codec<glm::vec2>::Read(value, read, context);
        out.Set(read);
    }
    static Json Write(const RectLayoutField& field, WriteContext& context) {
        return Codec<glm::vec2>::Write(field.Get(), context);
    }
};

namespace {

// The tables are kept by hand: a new enumerator needs its own row before it can be named as text.
// Renaming an enumerator in C++ does not change its string, so data that uses the string keeps its
// meaning as long as the row keeps it.
void RegisterEnums(TypeRegistry& registry) {
    registry.Enum<CanvasRenderMode>("CanvasRenderMode",
                                    {{"ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay},
                                     {"WorldSpace", CanvasRenderMode::WorldSpace}});
    registry.Enum<CanvasScaleMode>("CanvasScaleMode",
                                   {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
                                    {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}});
    registry.Enum<ScreenMatchMode>("ScreenMatchMode",
                                   {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                    {"Expand", ScreenMatchMode::Expand},
                                    {"Shrink", ScreenMatchMode::Shrink}});
    registry.Enum<ImageType>("ImageType", {{"Simple", ImageType::Simple},
                                           {"Sliced", ImageType::Sliced},
                                           {"Tiled", ImageType::Tiled},
                                           {"Filled", ImageType::Filled}});
    registry.Enum<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                             {"Vertical", FillMethod::Vertical},
                                             {"Radial90", FillMethod::Radial90},
                                             {"Radial180", FillMethod::Radial180},
                                             {"Radial360", FillMethod::Radial360}});
    registry.Enum<TextAlignment>("TextAlignment", {{"TopLeft", TextAlignment::TopLeft},
                                                   {"Top", TextAlignment::Top},
                                                   {"TopRight", TextAlignment::TopRight},
                                                   {"Left", TextAlignment::Left},
                                                   {"Center", TextAlignment::Center},
                                                   {"Right", TextAlignment::Right},
                                                   {"BottomLeft", TextAlignment::BottomLeft},
                                                   {"Bottom", TextAlignment::Bottom},
                                                   {"BottomRight", TextAlignment::BottomRight}});
    registry.Enum<SelectableTransition>(
        "SelectableTransition",
        {{"None", SelectableTransition::None}, {"ColorTint", SelectableTransition::ColorTint}});
    registry.Enum<SliderDirection>("SliderDirection", {{"LeftToRight", SliderDirection::LeftToRight},
                                                       {"RightToLeft", SliderDirection::RightToLeft},
                                                       {"BottomToTop", SliderDirection::BottomToTop},
                                                       {"TopToBottom", SliderDirection::TopToBottom}});
}

} // namespace

// Registers private fields too: the classes befriend it.
struct UiTypeRegistration {
    // The struct stands outside the unnamed namespace because Slider and Toggle befriend
    // engine::UiTypeRegistration; inside it, this would be another type without access to their
    // private members.
    static void Layout(TypeRegistry& registry);
    static void Graphics(TypeRegistry& registry);
    static void Widgets(TypeRegistry& registry);
};

// The registered names drop the ending of the rectangle's members: "anchorMin" reaches
// anchorMinField_.
void UiTypeRegistration::Layout(TypeRegistry& registry) {
    registry.Component<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMinField_)
        .Field("anchorMax", &RectTransform::anchorMaxField_)
        .Field("pivot", &RectTransform::pivotField_)
        .Field("sizeDelta", &RectTransform::sizeDeltaField_)
        .Field("anchoredPosition", &RectTransform::anchoredPositionField_);
    registry.Component<Canvas>("Canvas")
        .Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("worldCamera", &Canvas::worldCamera);
    registry.Component<CanvasScaler>("CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    registry.Component<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    registry.Component<Mask>("Mask").Field("showMaskGraphic", &Mask::showMaskGraphic);
    registry.Component<CutoutMask>("CutoutMask")
        .Field("fitTarget", &CutoutMask::fitTarget)
        .Field("fitOnLateUpdate", &CutoutMask::fitOnLateUpdate);
}

// Graphic is named as the base of Image and Text, so color and raycastTarget are listed once and
// not repeated there.
void UiTypeRegistration::Graphics(TypeRegistry& registry) {
    registry.Component<Graphic>("Graphic")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);
    registry.Component<Image>("Image")
        .Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("imageType", &Image::imageType)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillAmount", &Image::fillAmount_)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier)
        .Operation("SetFillAmount", &Image::SetFillAmount);
    // Storing text directly is as good as calling SetText, which only assigns it: the label keeps
    // the text and style of its last parse and so notices either change.
    registry.Component<Text>("Text")
        .Base<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("richText", &Text::richText)
        .Field("wordWrapping", &Text::wordWrapping)
        .Field("spriteSheet", &Text::spriteSheet)
        .Field("maxVisibleCharacters", &Text::maxVisibleCharacters)
        .Operation("SetText", &Text::SetText);
    registry.Component<VerticalLayoutGroup>("VerticalLayoutGroup")
        .Field("spacing", &VerticalLayoutGroup::spacing)
        .Field("paddingTop", &VerticalLayoutGroup::paddingTop);
    // Here text is a reference to a label, not characters; new characters arrive through ShowText.
    // The progress of a reveal (showing_, elapsed_, revealed_) is run-time state and is not
    // registered.
    registry.Component<Typewriter>("Typewriter")
        .Field("text", &Typewriter::text)
        .Field("charactersPerSecond", &Typewriter::charactersPerSecond)
        .Field("useUnscaledTime", &Typewriter::useUnscaledTime)
        .Field("startOnEnable", &Typewriter::startOnEnable)
        .Field("onTextShowed", &Typewriter::onTextShowed)
        .Operation("ShowText", &Typewriter::ShowText)
        .Operation("StartShowingText", &Typewriter::StartShowingText)
        .Operation("SkipTypewriter", &Typewriter::SkipTypewriter);
}

// ColorBlock is a value, not a component, so it is registered as a struct, ahead of Selectable,
// whose colors field holds one.
void UiTypeRegistration::Widgets(TypeRegistry& registry) {
    registry.Struct<ColorBlock>("ColorBlock")
        .Field("normalColor", &ColorBlock::normalColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier);
    // pressed_ is left out, since whether a pointer holds the widget is run-time state.
    registry.Component<Selectable>("Selectable")
        .Field("interactable", &Selectable::interactable)
        .Field("transition", &Selectable::transition)
        .Field("colors", &Selectable::colors)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("onPointerDown", &Selectable::onPointerDown)
        .Field("onPointerUp", &Selectable::onPointerUp);
    registry.Component<Button>("Button").Base<Selectable>().Field("onClick", &Button::onClick);
    // The list of toggles is not registered: a toggle names its group in its own data, and the
    // group's list fills as toggles are enabled.
    registry.Component<ToggleGroup>("ToggleGroup")
        .Field("allowSwitchOff", &ToggleGroup::allowSwitchOff)
        .Operation("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
    // isOn binds to the private member, so storing it does not by itself raise onValueChanged or
    // turn off the others in the group. The SetIsOn operation goes through the change logic.
    registry.Component<Toggle>("Toggle")
        .Base<Selectable>()
        .Field("isOn", &Toggle::isOn_)
        .Field("group", &Toggle::group_)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Operation("SetIsOn", &Toggle::SetIsOn);
    // The bounds and the value bind to private members, so the order in which they are stored does
    // not matter. Through the setters it would: the default range is 0 to 1, so a value of 50 set
    // before maxValue became 100 would be clamped to 1. The SetValue operation does clamp, and
    // raises onValueChanged on a change.
    registry.Component<Slider>("Slider")
        .Base<Selectable>()
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue_)
        .Field("maxValue", &Slider::maxValue_)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value_)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Operation("SetValue", &Slider::SetValue);
}

// Enums go in ahead of the components whose fields use them, such as Slider's direction; keep that
// order when adding a type.
void RegisterUiTypes(TypeRegistry& registry) {
    RegisterEnums(registry);
    UiTypeRegistration::Layout(registry);
    UiTypeRegistration::Graphics(registry);
    UiTypeRegistration::Widgets(registry);
}

} // namespace engine
