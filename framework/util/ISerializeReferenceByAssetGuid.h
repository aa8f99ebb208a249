#pragma once

// Marks configuration assets that saved records refer to by identifier (see AssetReferenceCache).
class ISerializeReferenceByAssetGuid {
public:
    virtual ~ISerializeReferenceByAssetGuid() = default;
};
